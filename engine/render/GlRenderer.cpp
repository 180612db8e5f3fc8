/*
 * Draws a frame in two layers with OpenGL 3.3: the scene list as meshes, outlines, sprites and
 * flat triangles, then the UI list as text, rectangles and images through ImGui's background draw
 * list. Init needs a current GL context and builds the shader programs, vertex buffers and font
 * the drawing relies on; until it succeeds, Draw does nothing. Draw clears the buffer, runs
 * DrawScene, then wraps DrawUi in one ImGui frame. Both layers share the texture cache in Impl,
 * filled the first time a sprite name is drawn. Shutdown deletes GL objects, so it must run while
 * the context still exists.
 */
#include "engine/render/GlRenderer.h"

#include "engine/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteFiles.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <stb_image.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>

namespace engine::render {

// Gives an empty string when the font file is not installed, which Init takes as the sign to use
// ImGui's built-in font.
std::string UiFontPath() {
    static const char* kPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return std::filesystem::exists(kPath) ? std::string(kPath) : std::string();
}

namespace {

// Attribute locations 0 and 1 must match the pointers set up in Init. The normal goes through its
// own matrix because uMvp would add projection and translation to it.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormalMat;
out vec3 vNormal;
void main() {
    vNormal = uNormalMat * aNormal;
    gl_Position = uMvp * vec4(aPos, 1.0);
})";

// Ambient light is blended by how far the normal points up or down: n.y = 0.25 gives 75% equator
// and 25% sky, n.y = -1 gives pure ground. uLightDir is the way the light travels, hence the minus
// sign, and it is used as passed, so it has to be unit length. Lighting leaves alpha alone.
const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uEquator;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    if (uLit == 0) { fragColor = uColor; return; }
    vec3 n = normalize(vNormal);
    vec3 amb = n.y >= 0.0 ? mix(uEquator, uSky, n.y) : mix(uEquator, uGround, -n.y);
    float diff = max(dot(n, -uLightDir), 0.0);
    fragColor = vec4(uColor.rgb * (amb + uLightColor * diff), uColor.a);
})";

// There is no model matrix here: the vertices of the flat triangles must already be in world
// space.
const char* kColorVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";

const char* kColorFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; })";

// Derives the texture coordinates from a quad spanning -0.5 to 0.5. The top left corner (-0.5,
// 0.5) maps to (0, 0), which is the first image row because TextureFor uploads rows top first.
const char* kSpriteVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uMvp;
out vec2 vUv;
void main() {
    vUv = vec2(aPos.x + 0.5, 0.5 - aPos.y);
    gl_Position = uMvp * vec4(aPos, 1.0);
})";

// With uUseTex at 0 the texel counts as white, so uColor alone gives a flat placeholder quad.
// Nearly invisible pixels are dropped.
const char* kSpriteFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform int uUseTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec4 c = uUseTex != 0 ? texture(uTex, vUv) : vec4(1.0);
    fragColor = c * uColor;
    if (fragColor.a < 0.01) discard;
})";

// Returns 0 on failure, after logging as much of the compiler's message as fits the buffer; 0 is
// never a valid shader name, so callers can test for it.
GLuint Compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("[GlRenderer] => Shader compile failed: {}", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Program(const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only flags it; GL frees it once the program that holds it is
    // deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("[GlRenderer] => Shader link failed: {}", log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Handles and index count of one indexed mesh. All zeros means nothing is allocated.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
};

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
};

// Packs a colour into the 32-bit form that ImGui stores in each vertex.
ImU32 ToImColor(const Color& c) {
    auto b = c.ToBytes();
    return IM_COL32(b.r, b.g, b.b, b.a);
}

}  // namespace

// Everything the renderer owns on the GL and ImGui side. `ready` turns true only as the last step
// of Init; Draw and the deletion of GL objects in Shutdown both depend on it.
struct GlRenderer::Impl {
    bool ready = false;
    GLuint meshProg = 0, colorProg = 0, spriteProg = 0;
    // Indexed by the numeric value of PrimitiveType, both when Init fills it and when a shape is
    // drawn, so the array size and the enum have to change together.
    std::array<GpuMesh, 6> meshes;
    GpuMesh custom;  // level geometry, uploaded when drawn
    // Buffer for the flat coloured triangles, refilled on each scene draw that has some.
    GLuint dynVao = 0, dynVbo = 0;
    std::map<std::string, Texture> textures;  // id 0 when the sprite could not be loaded
    ImGuiContext* imgui = nullptr;
    ImFont* font = nullptr;
    bool imguiBackend = false;

    // Loads a sprite on first use and remembers the result under its name. Failures are remembered
    // too, so a missing file is searched for, and an unreadable one reported, only once. The
    // returned reference stays good while other sprites are added, since map nodes do not move;
    // clearing the map in Shutdown ends it.
    const Texture& TextureFor(const std::string& name) {
        auto it = textures.find(name);
        if (it != textures.end()) return it->second;
        Texture t;
        if (auto path = SpriteFiles::Find(name)) {
            int n = 0;
            // The final 4 makes stb_image expand every file to RGBA, whatever it holds, which is
            // the format the upload below assumes.
            unsigned char* px = stbi_load(path->string().c_str(), &t.width, &t.height, &n, 4);
            if (px) {
                glGenTextures(1, &t.id);
                glBindTexture(GL_TEXTURE_2D, t.id);
                // No mipmaps are uploaded, and GL's default minifying filter needs them; without
                // this line the texture would be incomplete and not sample properly.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
                stbi_image_free(px);
            } else {
                Log::Warning("[GlRenderer] => Cannot read sprite {}: {}", name, stbi_failure_reason());
            }
        }
        return textures.emplace(name, t).first->second;
    }

    void DrawScene(const SceneDrawList& s);
    template <class DrawShape>
    void DrawOutlines(const SceneDrawList& s, DrawShape& drawShape);
    void DrawUi(const UiDrawList& ui, const SceneDrawList* scene, int width, int height);
    void DrawText(ImDrawList* dl, const UiCommand& c);
    void DrawFilled(ImDrawList* dl, const UiCommand& c, ImTextureID tex);
};

// Makes no GL call, so a renderer can be created before there is a context.
GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() { Shutdown(); }
bool GlRenderer::ready() const { return impl_->ready; }

// Needs a current GL context. Calling it again after success returns true at once without building
// anything twice.
bool GlRenderer::Init() {
    auto& m = *impl_;
    if (m.ready) return true;
    m.meshProg = Program(kMeshVs, kMeshFs);
    m.colorProg = Program(kColorVs, kColorFs);
    m.spriteProg = Program(kSpriteVs, kSpriteFs);
    if (!m.meshProg || !m.colorProg || !m.spriteProg) return false;

    // Uploads each primitive once as interleaved floats, position then normal. A vertex takes 6
    // floats or 24 bytes, so the normal starts at byte 12.
    for (std::size_t i = 0; i < m.meshes.size(); ++i) {
        const MeshData& d = Primitive(static_cast<PrimitiveType>(i));
        std::vector<float> interleaved;
        interleaved.reserve(d.positions.size() * 6);
        for (std::size_t k = 0; k < d.positions.size(); ++k) {
            const Vector3 &p = d.positions[k], &n = d.normals[k];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        GpuMesh& g = m.meshes[i];
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &g.ebo);
        // The index buffer binding is stored in the bound vertex array, so the vertex array must
        // be bound first. Later draws then only need to bind g.vao.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                     d.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        g.count = static_cast<GLsizei>(d.indices.size());
    }
    {
        // Only the layout is fixed here and no data is uploaded. The attribute pointers refer to
        // the buffer by name, so they stay valid when drawShape refills that same buffer.
        GpuMesh& g = m.custom;
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    }
    glGenVertexArrays(1, &m.dynVao);
    glBindVertexArray(m.dynVao);
    glGenBuffers(1, &m.dynVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.dynVbo);
    glEnableVertexAttribArray(0);
    // The stride and the colour offset come from ColorVertex itself. Its position has to stay the
    // first member, because attribute 0 reads from offset 0.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, color)));
    glBindVertexArray(0);

    IMGUI_CHECKVERSION();
    m.imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(m.imgui);
    ImGuiIO& io = ImGui::GetIO();
    // A null file name stops ImGui from saving its settings to disk; the next line does the same
    // for its log.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    std::string fontPath = UiFontPath();
    if (!fontPath.empty()) {
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        cfg.OversampleV = 2;
        // ImGui keeps only a pointer to the glyph ranges until the font atlas is built, which
        // happens after this function returns, so the array must outlive it. Being static, it is
        // also reused by a later Init.
        static ImVector<ImWchar> ranges;
        if (ranges.empty()) {
            ImFontGlyphRangesBuilder b;
            b.AddRanges(io.Fonts->GetGlyphRangesDefault());
            b.AddRanges(io.Fonts->GetGlyphRangesCyrillic());
            b.BuildRanges(&ranges);
        }
        // Glyphs are rasterised at 40 px, and the text drawing scales them from there to the size
        // asked for.
        m.font = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), 40.0f, &cfg, ranges.Data);
    }
    // Reached both when there is no font path and when loading the file failed. The text code uses
    // the font without testing it, so one must be set here.
    if (!m.font) {
        Log::Warning("[GlRenderer] => Font DejaVuSans.ttf not found, using the built-in font");
        m.font = io.Fonts->AddFontDefault();
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("[GlRenderer] => ImGui OpenGL3 backend failed to start");
        return false;
    }
    // Tracked apart from `ready` so that Shutdown stops the backend only if it was started.
    m.imguiBackend = true;
    m.ready = true;
    return true;
}

// Can be called more than once: each part is skipped when its flag or pointer is already cleared.
// Init may run again afterwards.
void GlRenderer::Shutdown() {
    auto& m = *impl_;
    if (m.imguiBackend) {
        // The backend keeps its data in the current ImGui context, so that context is selected
        // first, and it is destroyed only after the backend has stopped.
        ImGui::SetCurrentContext(m.imgui);
        ImGui_ImplOpenGL3_Shutdown();
        m.imguiBackend = false;
    }
    if (m.imgui) {
        ImGui::DestroyContext(m.imgui);
        m.imgui = nullptr;
        // The font belonged to the destroyed context. Init tests this pointer to choose the
        // built-in font, so a stale value would make it skip that step.
        m.font = nullptr;
    }
    if (!m.ready) return;
    for (auto& [name, t] : m.textures)
        if (t.id) glDeleteTextures(1, &t.id);
    m.textures.clear();
    for (auto& g : m.meshes) {
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
        glDeleteVertexArrays(1, &g.vao);
        g = GpuMesh{};
    }
    glDeleteBuffers(1, &m.custom.vbo);
    glDeleteBuffers(1, &m.custom.ebo);
    glDeleteVertexArrays(1, &m.custom.vao);
    m.custom = GpuMesh{};
    glDeleteBuffers(1, &m.dynVbo);
    glDeleteVertexArrays(1, &m.dynVao);
    glDeleteProgram(m.meshProg);
    glDeleteProgram(m.colorProg);
    glDeleteProgram(m.spriteProg);
    m.ready = false;
}

// Draws opaque meshes, outlines, see-through meshes, sprites and flat triangles, in that order.
// The opaque meshes fill the depth buffer that the later steps are tested against.
void GlRenderer::Impl::DrawScene(const SceneDrawList& s) {
    // Matrices apply from right to left: world to view, then to clip space. Each model matrix is
    // multiplied on the right of this product.
    glm::mat4 vp = s.projection * s.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // the left-handed world flips windings; primitives are closed anyway

    glUseProgram(meshProg);
    auto loc = [&](const char* n) { return glGetUniformLocation(meshProg, n); };
    glUniform3f(loc("uLightDir"), s.lightDirection.x, s.lightDirection.y, s.lightDirection.z);
    glUniform3f(loc("uLightColor"), s.lightColor.r, s.lightColor.g, s.lightColor.b);
    glUniform3f(loc("uSky"), s.ambientSky.r, s.ambientSky.g, s.ambientSky.b);
    glUniform3f(loc("uEquator"), s.ambientEquator.r, s.ambientEquator.g, s.ambientEquator.b);
    glUniform3f(loc("uGround"), s.ambientGround.r, s.ambientGround.g, s.ambientGround.b);
    GLint uMvp = loc("uMvp"), uNormal = loc("uNormalMat"), uColor = loc("uColor"), uLit = loc("uLit");
    // Draws one shape with meshProg, which must be the program in use. A non-null `mesh` takes the
    // place of the built-in `shape`. DrawOutlines receives this same lambda.
    auto drawShape = [&](PrimitiveType shape, const MeshData* mesh, const glm::mat4& model, const Color& color, bool lit) {
        glm::mat4 mvp = vp * model;
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling: a
        // scale of (2, 1, 1) becomes (0.5, 1, 1). The fragment shader restores unit length.
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(uMvp, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(nm));
        glUniform4f(uColor, color.r, color.g, color.b, color.a);
        glUniform1i(uLit, lit ? 1 : 0);
        if (mesh) {
            const MeshData& d = *mesh;
            std::vector<float> interleaved;
            interleaved.reserve(d.positions.size() * 6);
            for (std::size_t k = 0; k < d.positions.size(); ++k) {
                const Vector3& p = d.positions[k];
                // A mesh with fewer normals than positions gets straight up for the rest, so those
                // vertices are lit like a floor.
                Vector3 n = k < d.normals.size() ? d.normals[k] : Vector3(0, 1, 0);
                interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
            }
            glBindVertexArray(custom.vao);
            // The array buffer binding, unlike the index buffer's, is not part of the vertex
            // array, so it has to be bound by hand before uploading.
            glBindBuffer(GL_ARRAY_BUFFER, custom.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                         interleaved.data(), GL_STREAM_DRAW);
            // Goes into custom.ebo, which came into place when custom.vao was bound above.
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                         d.indices.data(), GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indices.size()), GL_UNSIGNED_INT, nullptr);
            return;
        }
        const GpuMesh& g = meshes[static_cast<std::size_t>(shape)];
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    };
    // Opaque first, then the see-through ones without depth writes.
    for (int pass = 0; pass < 2; ++pass) {
        // With depth writes off, see-through meshes are still hidden by opaque ones but do not
        // hide each other. They blend in list order; nothing is sorted here.
        if (pass == 1) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        for (auto& it : s.meshes) {
            bool transparent = it.color.a < 0.999f;
            // Each mesh is drawn in exactly one pass, or in neither when its alpha is 0 or less.
            // Alpha 0.5 is skipped in pass 0 and drawn in pass 1; alpha 1 the other way round.
            if (transparent != (pass == 1) || it.color.a <= 0.0f) continue;
            drawShape(it.shape, it.mesh.get(), it.model, it.color, it.lit);
        }
        // Outlines come between the passes, so their depth tests see only opaque meshes. meshProg
        // is still in use here, as drawShape requires.
        if (pass == 0 && !s.outlines.empty()) DrawOutlines(s, drawShape);
    }

    // Sprites with alpha, then the flat triangles (lines, trails, particles).
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!s.sprites.empty()) {
        glUseProgram(spriteProg);
        GLint sMvp = glGetUniformLocation(spriteProg, "uMvp"), sColor = glGetUniformLocation(spriteProg, "uColor"),
              sUse = glGetUniformLocation(spriteProg, "uUseTex");
        glUniform1i(glGetUniformLocation(spriteProg, "uTex"), 0);
        glActiveTexture(GL_TEXTURE0);
        const GpuMesh& quad = meshes[static_cast<std::size_t>(PrimitiveType::Quad)];
        glBindVertexArray(quad.vao);
        for (auto& sp : s.sprites) {
            // Must come before the bind below, because loading a new sprite binds its own texture
            // to the same unit.
            const Texture& t = TextureFor(sp.sprite);
            // A sprite without a texture is drawn as a plain quad in a colour derived from its
            // name, still tinted by the sprite's own colour and alpha.
            Color c = t.id ? sp.color : PlaceholderColor(sp.sprite) * sp.color;
            glm::mat4 mvp = vp * sp.model;
            glUniformMatrix4fv(sMvp, 1, GL_FALSE, glm::value_ptr(mvp));
            glUniform4f(sColor, c.r, c.g, c.b, c.a);
            glUniform1i(sUse, t.id ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, t.id);
            glDrawElements(GL_TRIANGLES, quad.count, GL_UNSIGNED_INT, nullptr);
        }
    }
    if (!s.triangles.empty()) {
        glUseProgram(colorProg);
        glUniformMatrix4fv(glGetUniformLocation(colorProg, "uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
        glBindVertexArray(dynVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.triangles.size() * sizeof(ColorVertex)),
                     s.triangles.data(), GL_STREAM_DRAW);
        // The list holds single vertices, three for each triangle, so its size is the vertex count
        // to draw.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.triangles.size()));
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Each mesh's screen area is marked in the stencil first, so a rim never covers its own
// mesh; the grown hulls then fill what is left, tested against depth as their mode asks.
template <class DrawShape>
void GlRenderer::Impl::DrawOutlines(const SceneDrawList& s, DrawShape& drawShape) {
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    // Together with the depth test that lets everything through, this writes 1 wherever an
    // outlined mesh covers the screen, even where something stands in front of it.
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // The marking pass must leave no trace but the stencil, so colour and depth writes are both
    // off.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_ALWAYS);
    for (const auto& it : s.outlines) drawShape(it.shape, it.mesh.get(), it.model, it.color, false);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // From here only pixels without a mark are drawn. All marks were made before the first hull,
    // so a rim does not cover any other outlined mesh either.
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const auto& it : s.outlines) {
        // Visible draws the rim where nothing opaque is nearer, Hidden only where something is,
        // and Always ignores depth.
        switch (it.depth) {
            case OutlineItem::Depth::Visible: glDepthFunc(GL_LEQUAL); break;
            case OutlineItem::Depth::Hidden: glDepthFunc(GL_GREATER); break;
            case OutlineItem::Depth::Always: glDepthFunc(GL_ALWAYS); break;
        }
        drawShape(it.shape, it.mesh.get(), it.hull, it.color, false);
    }
    // Puts back the depth function and depth writes that DrawScene set up; its next pass switches
    // blending on again by itself.
    glDisable(GL_BLEND);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Nothing can write the stencil after this, not even glClear, which is why Draw opens the mask
    // again before clearing.
    glStencilMask(0x00);
    glDisable(GL_STENCIL_TEST);
}

namespace {
// One piece of text that is not split further, or a forced line break. `run` points into the
// command's runs, so tokens may not outlive the command. `width` is in pixels at the run's own
// size.
struct Token {
    std::string text;
    const UiTextRun* run;
    float width;
    bool newline;
};
}  // namespace

// Works in three steps: cut the runs into tokens, gather the tokens into lines, then place the
// lines in the box by alignment. Coordinates are pixels with y growing downward.
void GlRenderer::Impl::DrawText(ImDrawList* dl, const UiCommand& c) {
    const float maxW = c.max.x - c.min.x;
    // Words with their trailing spaces, so wrapping happens between them.
    std::vector<Token> tokens;
    for (auto& run : c.runs) {
        std::size_t i = 0;
        const std::string& t = run.text;
        while (i < t.size()) {
            if (t[i] == '\n') {
                tokens.push_back({"", &run, 0, true});
                ++i;
                continue;
            }
            // "go to it" yields "go ", "to " and "it". At least one character is taken each time,
            // since a line break was handled above, so the loop always moves on. The end of a run
            // ends a token too, and a line may wrap there.
            std::size_t j = i;
            while (j < t.size() && t[j] != ' ' && t[j] != '\n') ++j;
            while (j < t.size() && t[j] == ' ') ++j;
            std::string word = t.substr(i, j - i);
            float w = font->CalcTextSizeA(run.size, FLT_MAX, 0, word.c_str(), word.c_str() + word.size()).x;
            tokens.push_back({std::move(word), &run, w, false});
            i = j;
        }
    }
    struct Line {
        std::size_t begin, end;
        float width, height;
    };
    std::vector<Line> lines;
    Line cur{0, 0, 0, 0};
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Token& tk = tokens[k];
        // A word wider than the box gets a line of its own and sticks out, because an empty line
        // never counts as overfull. The half pixel absorbs rounding: 100.3 still fits in a width
        // of 100.
        bool overflow = c.wrap && cur.end > cur.begin && cur.width + tk.width > maxW + 0.5f;
        if (tk.newline || overflow) {
            // A blank line has no tokens to give it a height, so it takes the size of the run
            // holding the line break.
            if (cur.height == 0) cur.height = tk.run->size;
            lines.push_back(cur);
            // A line break is used up, so the next line starts behind it. On overflow the next
            // line starts at this very word, which the code below then adds.
            cur = Line{k + (tk.newline ? 1 : 0), k + (tk.newline ? 1 : 0), 0, 0};
            if (tk.newline) continue;
        }
        cur.end = k + 1;
        cur.width += tk.width;
        cur.height = std::max(cur.height, tk.run->size);
    }
    // Text ending in a line break gets no extra blank line, while a command without any text still
    // yields one line of zero height.
    if (cur.end > cur.begin || lines.empty()) lines.push_back(cur);

    float total = 0;
    for (auto& l : lines) total += l.height;
    float y = c.min.y;
    float boxH = c.max.y - c.min.y;
    // Lines totalling 40 px in a 100 px box start 30 px down. When the text is taller than the box
    // the offset is negative, and it spills out equally above and below.
    if (c.valign == UiVAlign::Middle) y += (boxH - total) * 0.5f;
    if (c.valign == UiVAlign::Bottom) y += boxH - total;
    for (auto& l : lines) {
        float x = c.min.x;
        if (c.align == UiAlign::Center) x += (maxW - l.width) * 0.5f;
        if (c.align == UiAlign::Right) x += maxW - l.width;
        for (std::size_t k = l.begin; k < l.end; ++k) {
            const Token& tk = tokens[k];
            if (tk.newline) continue;
            // Smaller runs sit on the line's baseline.
            float dy = (l.height - tk.run->size) * 0.8f;
            // For example, a 20 px run on a 30 px line is moved down by (30 - 20) * 0.8 = 8 px.
            dl->AddText(font, tk.run->size, ImVec2(x, y + dy), ToImColor(tk.run->color), tk.text.c_str(),
                        tk.text.c_str() + tk.text.size());
            x += tk.width;
        }
        y += l.height;
    }
}

// Draws the part of a box given by fillAmount, clamped to 0..1. Whatever is not Horizontal or
// Vertical ends up in the radial branch, so callers must rule out UiFill::None first.
void GlRenderer::Impl::DrawFilled(ImDrawList* dl, const UiCommand& c, ImTextureID tex) {
    float f = std::clamp(c.fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    ImU32 col = ToImColor(c.color);
    ImVec2 a(c.min.x, c.min.y), b(c.max.x, c.max.y);
    ImVec2 uv0(c.uv.x, c.uv.y), uv1(c.uv.z, c.uv.w);
    auto lerp = [](float p, float q, float t) { return p + (q - p) * t; };
    if (c.fill == UiFill::Horizontal || c.fill == UiFill::Vertical) {
        // Edges and texture coordinates are cut by the same fraction, so the image is cropped and
        // not squeezed. A box from x 100 to 300 filled to 0.25 ends at 150 with origin 0, and
        // otherwise starts at 250.
        ImVec2 pa = a, pb = b, ua = uv0, ub = uv1;
        if (c.fill == UiFill::Horizontal) {
            if (c.fillOrigin == 0) {
                pb.x = lerp(a.x, b.x, f);
                ub.x = lerp(uv0.x, uv1.x, f);
            } else {
                pa.x = lerp(b.x, a.x, f);
                ua.x = lerp(uv1.x, uv0.x, f);
            }
        } else {
            if (c.fillOrigin == 0) {  // from the bottom, which is the larger y here
                pa.y = lerp(b.y, a.y, f);
                ua.y = lerp(uv1.y, uv0.y, f);
            } else {
                pb.y = lerp(a.y, b.y, f);
                ub.y = lerp(uv0.y, uv1.y, f);
            }
        }
        if (tex)
            dl->AddImage(tex, pa, pb, ua, ub, col);
        else
            dl->AddRectFilled(pa, pb, col);
        return;
    }
    // Radial: a fan around the centre, starting at the origin side, drawn as a clipped
    // polygon (plain colour; a sprite fill uses its texture coordinates per vertex).
    ImVec2 ctr((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    float hw = (b.x - a.x) * 0.5f, hh = (b.y - a.y) * 0.5f;
    // Angles run clockwise from straight up; the origin picks the starting side.
    static const float kStart[4] = {1.0f, 0.5f, 0.0f, 1.5f};  // bottom, right, top, left (half turns)
    float base = kStart[std::clamp(c.fillOrigin, 0, 3)] * 3.14159265f;
    // A full circle gets 64 triangles and a half fill 32; tiny fills still get 2.
    const int steps = std::max(2, static_cast<int>(64 * f));
    dl->PrimReserve(steps * 3, steps * 3);
    // Projects a direction onto the edge of the box instead of a circle. At 45 degrees both parts
    // are about 0.707, the factor s is 1.414, and the point lands exactly on the corner.
    auto point = [&](float ang) {
        float dx = std::sin(ang), dy = -std::cos(ang);  // 0 = up on screen
        float s = 1.0f / std::max(std::abs(dx), std::abs(dy));
        return ImVec2(ctr.x + dx * s * hw, ctr.y + dy * s * hh);
    };
    // Finds the texture coordinate at a position in the box by its share of width and height; a
    // box without extent uses 0 instead of dividing by zero.
    auto uvOf = [&](ImVec2 p) {
        float tx = (b.x - a.x) != 0 ? (p.x - a.x) / (b.x - a.x) : 0, ty = (b.y - a.y) != 0 ? (p.y - a.y) / (b.y - a.y) : 0;
        return ImVec2(lerp(uv0.x, uv1.x, tx), lerp(uv0.y, uv1.y, ty));
    };
    float dir = c.fillClockwise ? 1.0f : -1.0f;
    if (tex) dl->PushTextureID(tex);
    ImVec2 white = tex ? ImVec2(0, 0) : ImGui::GetFontTexUvWhitePixel();
    for (int i = 0; i < steps; ++i) {
        float t0 = f * static_cast<float>(i) / static_cast<float>(steps);
        // The end of one step is computed just like the start of the next, so neighbouring
        // triangles share an edge and leave no gap.
        float t1 = f * static_cast<float>(i + 1) / static_cast<float>(steps);
        ImVec2 p0 = point(base + dir * t0 * 6.2831853f), p1 = point(base + dir * t1 * 6.2831853f);
        // Indices go before vertices because PrimWriteVtx advances _VtxCurrentIdx; written
        // afterwards, they would point past this triangle.
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(dl->_VtxCurrentIdx));
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(dl->_VtxCurrentIdx + 1));
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(dl->_VtxCurrentIdx + 2));
        dl->PrimWriteVtx(ctr, tex ? uvOf(ctr) : white, col);
        dl->PrimWriteVtx(p0, tex ? uvOf(p0) : white, col);
        dl->PrimWriteVtx(p1, tex ? uvOf(p1) : white, col);
    }
    if (tex) dl->PopTextureID();
}

// Turns the lists into ImGui draw commands, drawn later by ImGui's render call. Must run between
// NewFrame and Render. Later commands cover earlier ones.
void GlRenderer::Impl::DrawUi(const UiDrawList& ui, const SceneDrawList* scene, int width, int height) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    // World labels sit under the UI.
    if (scene)
        for (auto& l : scene->labels) {
            UiCommand c;
            c.type = UiCommandType::Text;
            float w = font->CalcTextSizeA(l.pixelHeight, FLT_MAX, 0, l.text.c_str()).x;
            // Builds a box centred on the label's point, just large enough for the text, so
            // DrawText can place it like any UI text.
            c.min = Vector2(l.screen.x - w * 0.5f, l.screen.y - l.pixelHeight * 0.5f);
            c.max = Vector2(l.screen.x + w * 0.5f + 1, l.screen.y + l.pixelHeight * 0.5f);
            c.wrap = false;
            c.runs.push_back({l.text, l.color, l.pixelHeight});
            DrawText(dl, c);
        }
    (void)width;
    (void)height;
    for (auto& c : ui.commands) {
        ImVec2 a(c.min.x, c.min.y), b(c.max.x, c.max.y);
        switch (c.type) {
            // `true` intersects the new rectangle with the current one, so a nested clip can only
            // shrink the area. Each push needs its matching pop.
            case UiCommandType::PushClip: dl->PushClipRect(a, b, true); break;
            case UiCommandType::PopClip: dl->PopClipRect(); break;
            case UiCommandType::Rect:
                if (c.fill != UiFill::None)
                    DrawFilled(dl, c, nullptr);
                else
                    dl->AddRectFilled(a, b, ToImColor(c.color));
                break;
            case UiCommandType::Image: {
                const Texture& t = TextureFor(c.sprite);
                // ImGui's OpenGL backend expects the GL texture name itself as the texture handle.
                ImTextureID id = reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(t.id));
                if (!t.id) {
                    dl->AddRectFilled(a, b, ToImColor(PlaceholderColor(c.sprite) * c.color), 6.0f);
                } else if (c.fill != UiFill::None) {
                    DrawFilled(dl, c, id);
                } else {
                    dl->AddImage(id, a, b, ImVec2(c.uv.x, c.uv.y), ImVec2(c.uv.z, c.uv.w), ToImColor(c.color));
                }
                break;
            }
            case UiCommandType::Placeholder: {
                // Corners are rounded by at most 8 px and at most a quarter of the shorter side: a
                // box 20 px high gets 5.
                float r = std::min({8.0f, (b.x - a.x) * 0.25f, (b.y - a.y) * 0.25f});
                if (c.fill != UiFill::None) {
                    DrawFilled(dl, c, nullptr);
                } else {
                    dl->AddRectFilled(a, b, ToImColor(c.color), std::max(0.0f, r));
                }
                // The label takes 40% of the box height, kept within 8 to 28 px: 50 px gives 20,
                // 100 px gives 28.
                float size = std::clamp((b.y - a.y) * 0.4f, 8.0f, 28.0f);
                ImVec2 ts = font->CalcTextSizeA(size, FLT_MAX, 0, c.label.c_str());
                // A label that does not fit is left out, not cut off. A box 8 px high shows none,
                // as the smallest text is not below its height.
                if (!c.label.empty() && ts.x < (b.x - a.x) && size < (b.y - a.y)) {
                    ImVec2 p((a.x + b.x - ts.x) * 0.5f, (a.y + b.y - ts.y) * 0.5f);
                    // The label fades along with its box: alpha 0.5 gives 110.
                    dl->AddText(font, size, p, IM_COL32(255, 255, 255, static_cast<int>(220 * std::clamp(c.color.a, 0.0f, 1.0f))),
                                c.label.c_str());
                }
                break;
            }
            case UiCommandType::Text: DrawText(dl, c); break;
        }
    }
}

// Draws one whole frame into the current framebuffer; showing it is left to the caller. With a
// null scene the UI is drawn over black.
void GlRenderer::Draw(const SceneDrawList* scene, const UiDrawList& ui, int width, int height, float dt) {
    auto& m = *impl_;
    if (!m.ready) return;
    glViewport(0, 0, width, height);
    Color clear = scene ? scene->clearColor : Color::Black();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // glClear obeys the write masks. DrawOutlines leaves the stencil mask at 0, so without these
    // two lines old marks would survive and cut holes into the new rims.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (scene) m.DrawScene(*scene);

    ImGui::SetCurrentContext(m.imgui);
    ImGuiIO& io = ImGui::GetIO();
    // The display size is given in pixels with a scale of 1, so UI coordinates are framebuffer
    // pixels.
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui insists on a time step above zero, while a caller may pass 0.
    io.DeltaTime = std::max(dt, 1e-4f);
    // The backend goes first, as it creates its shaders and font texture on first use and
    // ImGui::NewFrame needs the font atlas built.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    m.DrawUi(ui, scene, width, height);
    ImGui::Render();
    // The draw data is complete only after ImGui::Render.
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Returns RGBA bytes, top row first. It reads the back buffer, so it has to be called after Draw
// and before the buffers are swapped, when the content is still defined.
std::vector<std::uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (width <= 0 || height <= 0) return px;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows start at the bottom; images start at the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> line(row);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3 trade
    // places, and the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        auto* top = px.data() + static_cast<std::size_t>(y) * row;
        auto* bottom = px.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::copy(top, top + row, line.data());
        std::copy(bottom, bottom + row, top);
        std::copy(line.data(), line.data() + row, bottom);
    }
    return px;
}

}  // namespace engine::render
