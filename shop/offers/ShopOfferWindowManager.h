#pragma once
// The timed shop offers: a quest's completion starts a discounted show of one shop item, with
// a counting icon on the main menu and the offer window; shows are limited in number and
// spaced by a cooldown, on UTC time so a changed time zone neither shortens nor lengthens
// them. A static service, set up on its first use.
#include "core/data/ManagerRecords.h"
#include "engine/Event.h"
#include "shop/offers/ShopOfferWindowSave.h"
#include "ui/windows/WindowType.h"

#include <optional>
#include <string>

namespace qel {

class ShopOfferHUDItem;
class ShopOfferPanel;

class ShopOfferWindowManager {
public:
    // Sets the manager up; nothing else.
    static void Init();
    // The check for offers that may show again, every 5 s of game time for the rest of the run.
    static void StartCheckOrderOffer();
    static void CheckShowOffersAfterCooldown();

    // Raised with the product id when an offer is shown.
    static engine::Event<const std::string&>& OnAddNewOffer();

    // The offer's icon is shown.
    static bool HasOffer(const std::string& productId);
    static const ShopOfferWindowData* GetOfferData(const std::string& productId);
    static double GetStartTimeOffer(const std::string& productId);
    static bool HasShowTime(const std::string& productId);
    static bool HasCooldown(const std::string& productId);
    static bool CanShow(const std::string& productId);
    // The discount of the offer whose icon shows, none otherwise.
    static std::optional<int> ShownDiscount(const std::string& productId);

    // Shows the offer when an icon is free; answers whether it did.
    static bool ShowOfferItem(const std::string& productId, const ShopOfferWindowData& data);
    static void HideOfferItem(const std::string& productId);

    // Starts a new show of the product.
    static void Save(const std::string& productId);
    static void Save();
    static void LoadSave();
    static ShopOfferWindowSave& CreateDefaultSave();
    static ShopOfferWindowSave& GetSave();
    // The window-only offer waiting for the windows to close; empty when none.
    static const std::string& offersOrderOnlyShowWindow();

    static void OnCompleteQuest(const QuestData* questData, int questIndex);
    static void OnPurchaseSuccess(const std::string& productId);
    static void OnCloseWindow(WindowType windowType);

    // The menu's panel of icons announces itself when built; a new panel drops the old one's icons.
    static void AttachPanel(ShopOfferPanel* panel);
    static void DetachPanel(ShopOfferPanel* panel);

private:
    static void SetUp();
};

}  // namespace qel
