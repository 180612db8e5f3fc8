/*
 * Runs the rename panel, from typing to storing the new name. Init connects the buttons and the
 * input field, and the profile manager decides whether a text is a valid name. The change button
 * checks the text once more before storing it. Hiding the panel, by whichever button, also ends
 * the editing and gives up the field's selection.
 */
#include "progression/windows/profile/PlayerProfileChangeUserName.h"

#include "engine/ui/UI.h"
#include "progression/PlayerProfileSaveManager.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/Controls.h"

namespace qel {

// Adds handlers without removing earlier ones, so it should run once per component; OnDestroy is
// the counterpart.
void PlayerProfileChangeUserName::Init() {
    if (auto* b = backTapCloseButton.get()) b->onClick.Add(this, [this] { Hide(); });
    if (auto* b = cancelButton.get()) b->onClick.Add(this, [this] { OnCancelButtonClick(); });
    if (auto* b = changeButton.get()) b->onClick.Add(this, [this] { OnChangeButtonClick(); });
    if (auto* field = userNameInputField.get()) {
        field->onValueChanged.Add(this, [this](const std::string& t) { OnUserNameInputFieldChanged(t); });
        // The field reports the end of an edit when it loses focus.
        field->onEndEdit.Add(this, [this](const std::string& t) { OnUserNameInputFieldDeselected(t); });
    }
}

// Tests the text in the field at the moment of the call. A missing field counts as an incorrect
// name, which callers rely on before using the field.
bool PlayerProfileChangeUserName::IsCorrectUserName() const {
    const auto* field = userNameInputField.get();
    return field && PlayerProfileSaveManager::IsCorrectUserName(field->text());
}

void PlayerProfileChangeUserName::OnUserNameInputFieldChanged(const std::string&) {
    if (isChanged) return;
    if (auto* look = changeButtonActive.get()) look->ActiveButton(IsCorrectUserName());
    isChanged = true;
}

void PlayerProfileChangeUserName::OnUserNameInputFieldDeselected(const std::string&) {
    if (!IsCorrectUserName()) isChanged = false;
}

void PlayerProfileChangeUserName::OnChangeButtonClick() {
    // The button's look does not block a click, so the name is tested here again. Passing the test
    // also proves that the field exists, which the next line needs.
    if (!IsCorrectUserName()) return;
    PlayerProfileSaveManager::ChangeUserName(userNameInputField->text());
    Hide();
    // The name has been used, so the button returns to its inactive look for the next opening.
    if (auto* look = changeButtonActive.get()) look->ActiveButton(false);
}

void PlayerProfileChangeUserName::OnCancelButtonClick() { Hide(); }

void PlayerProfileChangeUserName::Show() {
    if (auto* s = showable.get()) s->ShowImmediately();
}

void PlayerProfileChangeUserName::Hide() {
    if (auto* s = showable.get()) s->HideImmediately();
    Cleanup();
}

// Ends text entry even though the panel is already hidden. The selection is cleared only if it is
// still this field, so another control selected meanwhile keeps it.
void PlayerProfileChangeUserName::Cleanup() {
    if (auto* field = userNameInputField.get()) field->DeactivateInputField();
    if (auto* events = engine::EventSystem::current(); events && userNameInputField &&
                                                       events->currentSelectedGameObject() ==
                                                           userNameInputField->gameObject())
        events->SetSelectedGameObject(nullptr);
}

void PlayerProfileChangeUserName::OnDestroy() {
    // These handlers and those of the field hold a bare pointer to this component and must not
    // outlive it.
    for (auto* b : {backTapCloseButton.get(), cancelButton.get(), changeButton.get()})
        if (b) b->onClick.RemoveOwner(this);
    if (auto* field = userNameInputField.get()) {
        field->onValueChanged.RemoveOwner(this);
        field->onEndEdit.RemoveOwner(this);
    }
}

}  // namespace qel
