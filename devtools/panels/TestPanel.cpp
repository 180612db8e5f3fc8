/*
 * Turns two typed texts into an id and a count and hands them to StockCheats when a button is
 * clicked. Start wires the buttons and Update watches for the open gesture. Showing and hiding
 * change only the canvas group, so the object stays active and Update can still open the panel
 * while it is hidden.
 */
#include "devtools/panels/TestPanel.h"

#include "devtools/panels/StockCheats.h"
#include "engine/platform/Input.h"

#include <charconv>

namespace qel::devtools {
namespace {
// "12ab" gives 12 and "0" gives 0, while "-5", " 7" and an empty text give nothing.
std::optional<int> LeadingNumber(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == 0) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, value);
    // A run too long for an int must not wrap into some other id or count.
    if (ec != std::errc{} || ptr != text.data() + end) return std::nullopt;
    return value;
}
std::string_view TextOf(const engine::Ref<engine::InputField>& field) {
    auto* f = field.get();
    return f ? std::string_view(f->text()) : std::string_view();
}
}  // namespace

std::optional<std::pair<int, int>> TestPanel::TextToIdAndCount(std::string_view idText, std::string_view countText) {
    auto id = LeadingNumber(idText);
    auto count = LeadingNumber(countText);
    if (!id || !count) return std::nullopt;
    return std::pair{*id, *count};
}

std::optional<std::pair<int, int>> TestPanel::TextToIdAndCount() const {
    return TextToIdAndCount(TextOf(iDInputField), TextOf(countInputField));
}

bool TestPanel::IsOpenGesture() {
    using engine::Input;
    using engine::KeyCode;
    return Input::touchCount() == 4 || (Input::GetKeyDown(KeyCode::P) && !Input::GetKey(KeyCode::RightControl));
}

void TestPanel::Show() {
    if (auto* group = canvasGroup.get()) {
        group->alpha = 1;
        group->setInteractable(true);
        group->blocksRaycasts = true;
    }
}

void TestPanel::Hide() {
    if (auto* group = canvasGroup.get()) {
        // Transparency alone would leave an unseen panel that still takes clicks, so interaction
        // and raycast blocking go off with it.
        group->alpha = 0;
        group->setInteractable(false);
        group->blocksRaycasts = false;
    }
}

void TestPanel::OnAddButtonClick() {
    if (auto parsed = TextToIdAndCount()) StockCheats::Add(parsed->first, parsed->second);
}

void TestPanel::OnTakeButtonClick() {
    if (auto parsed = TextToIdAndCount()) StockCheats::Take(parsed->first, parsed->second);
}

void TestPanel::Start() {
    if (auto* b = addButton.get()) {
        // Removing first keeps a repeated Start from leaving two handlers, which would add the
        // stock twice per click.
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnAddButtonClick(); });
    }
    if (auto* b = takeButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnTakeButtonClick(); });
    }
    if (auto* b = closeButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { Hide(); });
    }
}

void TestPanel::Update() {
    if (IsOpenGesture()) Show();
}

void TestPanel::OnDestroy() {
    // The handlers capture this, so they must not outlive the component; a button that is already
    // gone is skipped.
    for (auto* b : {addButton.get(), takeButton.get(), closeButton.get()})
        if (b) b->onClick.Remove(this);
}

}  // namespace qel::devtools
