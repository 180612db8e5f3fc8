/*
 * Gives each test its own temporary assets directory on top of the reset done by the base fixture,
 * and can write a playable sound file into it. Derived fixtures that override SetUp must call this
 * one before they write assets.
 */
#pragma once
// A fresh game over a throw-away assets root: data, clips and sprites written per test.
#include "tests/data/DataTestSupport.h"
#include "tests/support/Fresh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qel::test {

class ServicesTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        assets_ = std::make_unique<TempAssets>();
    }
    void TearDown() override {
        // The base is torn down while the assets still exist; the directory object goes last, the
        // reverse of SetUp.
        Fresh::TearDown();
        assets_.reset();
    }
    TempAssets& assets() { return *assets_; }

    // A silent mono 16-bit WAV of `seconds` at 8 kHz.
    void WriteClip(const std::string& name, double seconds) {
        constexpr std::uint32_t rate = 8000;
        const auto frames = static_cast<std::uint32_t>(seconds * rate);
        std::string b;
        // Writes the low byte first by shifting, so the file is little-endian whatever the host
        // is.
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        auto u16 = [&](std::uint16_t v) {
            b.push_back(static_cast<char>(v & 0xFF));
            b.push_back(static_cast<char>(v >> 8));
        };
        b += "RIFF";
        // The RIFF size counts what follows this field: 36 bytes of headers plus two bytes per
        // frame. Half a second is 4000 frames, so 8036.
        u32(36 + frames * 2);
        b += "WAVEfmt ";
        u32(16);
        // Format 1 is plain PCM, and the next 1 is the channel count.
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        b += "data";
        u32(frames * 2);
        b.append(frames * 2, '\0');
        assets().Write("Sounds/" + name + ".wav", b);
    }

private:
    std::unique_ptr<TempAssets> assets_;
};

}  // namespace qel::test
