#include "platform/store/DesktopStore.h"

#include "common/Culture.h"
#include "common/DateTime.h"
#include "common/GameFile.h"
#include "common/Json.h"
#include "common/Text.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "engine/scene/Element.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextSource.h"
#include "platform/DeviceCurrency.h"

#include <QLocale>
#include <QUuid>

namespace glimmer {

/// What the sheet says: "Buy … for $4.99?", or for a subscription what it costs, from when, and what is due today.
struct SheetTexts {
    std::string Question;
    /// Empty for a consumable.
    std::string Terms;
    std::string Today;
};

/// The desktop's sheet of a purchase, with Buy and Cancel.
class StorePurchaseSheet final : public Behaviour {
public:
    /// A restart takes the sheet away unanswered.
    static void Show(const SheetTexts& texts, std::function<void(bool bought)> onAnswered) {
        const Ref<StorePurchaseSheet> sheet =
            Prefab::Load("Platform/StorePurchaseSheet").Instantiate<StorePurchaseSheet>(Scene::Root());
        sheet->_question->SetText(texts.Question);
        ShowIfAny(sheet->_terms, texts.Terms);
        ShowIfAny(sheet->_today, texts.Today);
        sheet->_onAnswered = std::move(onAnswered);
        Up = sheet;
    }

    /// The sheet that is up, if one is.
    static inline Ref<StorePurchaseSheet> Up;

    bool IsWaiting() const { return bool(_onAnswered); }

private:
    static void ShowIfAny(Element<TextLabel>& label, const std::string& text) {
        label->SetText(text);
        label->SetActive(!text.empty());
    }

    void Answer(bool bought) {
        if (const auto onAnswered = std::exchange(_onAnswered, nullptr)) {
            Destroy();
            onAnswered(bought);
        }
    }

    Element<TextLabel> _question{this, "questionLabel"};
    Element<TextLabel> _terms{this, "termsLabel"};
    Element<TextLabel> _today{this, "todayLabel"};
    Tap _buy{this, "buyButton", [this] { Answer(true); }};
    Tap _cancel{this, "cancelButton", [this] { Answer(false); }};
    std::function<void(bool)> _onAnswered;
};
GLIMMER_SCRIPT(StorePurchaseSheet);

namespace {

constexpr Logger Log{"DesktopStore"};

constexpr double CentsPerUnit = 100;
constexpr std::int64_t SecondsPerDay = 86400;

std::int64_t NowSeconds() {
    return ToUnixSeconds(DateTime::UtcNow());
}

constexpr int DaysOfWeek = 7;
constexpr int DaysOfMonth = 30;
constexpr int DaysOfYear = 365;

/// The text of a key of the sheet, with its placeholders filled.
std::string SheetText(std::string_view key, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string text = TextSource::Find(fmt::format("System/{}", key));
    for (const auto& [placeholder, value] : values) {
        text = ReplaceAll(text, fmt::format("{{{}}}", placeholder), value);
    }
    return text;
}

/// "$2.99 a week": what a subscription costs each period.
std::string PerPeriod(int days, const std::string& price) {
    switch (days) {
    case 1:
        return SheetText("store_sheet_renews_day", {{"price", price}});
    case DaysOfWeek:
        return SheetText("store_sheet_renews_week", {{"price", price}});
    case DaysOfMonth:
        return SheetText("store_sheet_renews_month", {{"price", price}});
    case DaysOfYear:
        return SheetText("store_sheet_renews_year", {{"price", price}});
    default:
        return SheetText("store_sheet_renews_days", {{"price", price}, {"days", FormatGrouped(days)}});
    }
}

/// A subscription's sheet says what it costs and when the first payment falls: after its free days, if it has any.
SheetTexts SheetOf(const StoreProductDefinition& product, const std::string& title, const std::string& price) {
    if (product.Type != StoreProductType::Subscription) {
        return {.Question = SheetText("store_sheet_question", {{"item", title}, {"price", price}})};
    }
    const std::string perPeriod = PerPeriod(product.PeriodDays, price);
    const bool hasTrial = product.TrialDays >= 1;
    return {.Question = SheetText("store_sheet_subscribe", {{"item", title}}),
            .Terms = hasTrial ? SheetText(product.TrialDays == 1 ? "store_sheet_trial" : "store_sheet_trial_plural",
                                          {{"days", FormatGrouped(product.TrialDays)}, {"renewal", perPeriod}})
                              : perPeriod,
            .Today = SheetText("store_sheet_today", {{"price", hasTrial ? DeviceCurrency::Format(0) : price}})};
}

} // namespace

StoreClient& StoreClient::Current() {
    return StandIn<DesktopStore>();
}

std::string DesktopStore::PriceText(double amount) const {
    if (!PricesOf) {
        return DeviceCurrency::Format(amount);
    }
    const QLocale store(QString::fromStdString(*PricesOf));
    return store.toCurrencyString(amount, store.currencySymbol(), 2).toStdString();
}

std::string DesktopStore::CurrencyCode() const {
    const std::string code =
        PricesOf ? QLocale(QString::fromStdString(*PricesOf)).currencySymbol(QLocale::CurrencyIsoCode).toStdString()
                 : DeviceCurrency::Code();
    return code.empty() ? "USD" : code;
}

void DesktopStore::Later(std::function<void()> answer) {
    Delay(Latency).OnCompleted(Guarded(this, std::move(answer)));
}

std::filesystem::path DesktopStore::File() {
    return Paths::DataFolder() / "desktop_store.json";
}

void DesktopStore::Load() {
    if (std::exchange(_loaded, true)) {
        return;
    }
    const std::filesystem::path file = File();
    if (!GameFile::ExistsWithLength(file)) {
        return;
    }
    const std::optional<Json> kept = TryParseJson(GameFile::ReadAllText(file));
    if (!kept || !kept->is_object()) {
        Log.Warn("{} is not the store's file, and is left as it is", file.string());
        return;
    }
    _transactionPrefix = SafeGetString(*kept, "prefix");
    _transactionCount = SafeGetInt(*kept, "count");
    const Json none = Json::array();
    for (const Json& open : *SafeGetList(*kept, "open", &none)) {
        _open.push_back({.TransactionId = SafeGetString(open, "transaction"),
                         .StoreId = SafeGetString(open, "store"),
                         .SubscriptionId = SafeGetString(open, "subscription")});
    }
    for (const Json& deferred : *SafeGetList(*kept, "deferred", &none)) {
        if (deferred.is_string()) {
            _deferred.push_back(deferred.get<std::string>());
        }
    }
    for (const Json& held : *SafeGetList(*kept, "subscriptions", &none)) {
        const std::int64_t period = SafeGetLong(held, "period");
        if (period > 0) {
            _subscriptions.push_back({.StoreId = SafeGetString(held, "store"),
                                      .SubscriptionId = SafeGetString(held, "subscription"),
                                      .Start = SafeGetLong(held, "start"),
                                      .PeriodSeconds = period,
                                      .Renews = SafeGetBool(held, "renews", true),
                                      .End = SafeGetLong(held, "end")});
        }
    }
    Log.Info("{} open and {} deferred transactions kept from before", _open.size(), _deferred.size());
}

void DesktopStore::Keep() const {
    Json kept = {{"prefix", _transactionPrefix}, {"count", _transactionCount}};
    Json& open = kept["open"] = Json::array();
    for (const StoreTransaction& transaction : _open) {
        open.push_back({{"transaction", transaction.TransactionId},
                        {"store", transaction.StoreId},
                        {"subscription", transaction.SubscriptionId}});
    }
    kept["deferred"] = _deferred;
    Json& subscriptions = kept["subscriptions"] = Json::array();
    for (const Held& held : _subscriptions) {
        subscriptions.push_back({{"store", held.StoreId},
                                 {"subscription", held.SubscriptionId},
                                 {"start", held.Start},
                                 {"period", held.PeriodSeconds},
                                 {"renews", held.Renews},
                                 {"end", held.End}});
    }
    try {
        GameFile::WriteAllText(File(), ToJsonText(kept));
    } catch (const std::exception& failure) {
        // As a phone whose store lost its cache: this run still holds them.
        Log.Warn("Could not keep the store's transactions: {}", failure.what());
    }
}

void DesktopStore::Initialize(std::vector<StoreProductDefinition> products) {
    ++Initializations;
    if (InitException) {
        throw std::runtime_error(*InitException);
    }
    Definitions = std::move(products);
    Load();
    if (_transactionPrefix.empty()) {
        _transactionPrefix = "DESKTOP." + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + ".";
    }
    Later([this] {
        if (InitFailure) {
            InitializeFailed.Raise(*InitFailure, "The desktop's store was told to fail");
            return;
        }
        _products.clear();
        for (const StoreProductDefinition& definition : Definitions) {
            const double price = definition.ListPriceCents / CentsPerUnit;
            _products.push_back({.ProductId = definition.ProductId,
                                 .StoreId = definition.StoreId,
                                 .Type = definition.Type,
                                 .PriceText = PriceText(price),
                                 .CurrencyCode = CurrencyCode(),
                                 .Price = price});
        }
        Initialized.Raise();
        DeliverOpen();
    });
}

const StoreProductDefinition* DesktopStore::Find(const std::string& productId) const {
    const auto found = std::ranges::find(Definitions, productId, &StoreProductDefinition::ProductId);
    return found == Definitions.end() ? nullptr : &*found;
}

void DesktopStore::InitiatePurchase(const std::string& productId) {
    Load();
    Purchases.Add(productId);
    const StoreProductDefinition* product = Find(productId);
    if (!product) {
        Later([this, productId] {
            PurchaseFailed.Raise({.StoreId = productId,
                                  .Reason = StorePurchaseFailure::ProductUnavailable,
                                  .Message = "Not a product of this store"});
        });
        return;
    }
    Answer answer = Answer::Sheet;
    if (!ScriptedAnswers.empty()) {
        answer = ScriptedAnswers.front();
        ScriptedAnswers.pop_front();
    }
    if (answer != Answer::Sheet) {
        Later([this, definition = *product, answer] { Settle(definition, answer); });
        return;
    }
    // The price that the store reported, which the game's own screens show.
    const auto reported = std::ranges::find(_products, productId, &StoreProduct::ProductId);
    const std::string price =
        reported != _products.end() ? reported->PriceText : PriceText(product->ListPriceCents / CentsPerUnit);
    // The product as the sheet's question names it, with the article that its language gives it there.
    const std::string title =
        product->TitleKey.empty() ? product->ProductId : TextSource::Find(product->TitleKey + "_in_sentence");
    StorePurchaseSheet::Show(SheetOf(*product, title, price), Guarded(this, [this, definition = *product](bool bought) {
                                 Settle(definition, bought ? Answer::Succeed : Answer::Cancel);
                             }));
}

bool DesktopStore::TakeBackKey() {
    const Ref<StorePurchaseSheet> sheet = StorePurchaseSheet::Up;
    // The sheet waits for Buy or Cancel: the screen belongs to the purchase until the player has answered it.
    return sheet && sheet->IsWaiting();
}

void DesktopStore::Settle(const StoreProductDefinition& product, Answer answer) {
    switch (answer) {
    case Answer::Sheet:
    case Answer::Succeed:
        PurchaseSucceeded.Raise(Pay(product));
        return;
    case Answer::Lose:
        Log.Info("Paid {}, and the answer is lost", product.StoreId);
        Pay(product);
        return;
    case Answer::Cancel:
        PurchaseFailed.Raise({.StoreId = product.StoreId,
                              .Reason = StorePurchaseFailure::UserCancelled,
                              .Message = "The player cancelled"});
        return;
    case Answer::Fail:
        PurchaseFailed.Raise(
            {.StoreId = product.StoreId, .Reason = FailureReason, .Message = "The desktop's store was told to fail"});
        return;
    case Answer::Defer:
        _deferred.push_back(product.ProductId);
        Keep();
        PurchaseDeferred.Raise(product.StoreId);
        return;
    }
}

StoreTransaction DesktopStore::Pay(const StoreProductDefinition& product) {
    StoreTransaction transaction{.TransactionId = _transactionPrefix + std::to_string(++_transactionCount),
                                 .StoreId = product.StoreId};
    if (product.Type == StoreProductType::Subscription) {
        transaction.SubscriptionId = transaction.TransactionId;
        std::erase_if(_subscriptions, [&](const Held& held) { return held.StoreId == product.StoreId; });
        _subscriptions.push_back({.StoreId = product.StoreId,
                                  .SubscriptionId = transaction.SubscriptionId,
                                  .Start = NowSeconds(),
                                  .PeriodSeconds = std::max(product.PeriodDays, 1) * SecondsPerDay});
    }
    Paid.push_back(transaction);
    _open.push_back(transaction);
    Keep();
    return transaction;
}

void DesktopStore::ApproveDeferred() {
    Load();
    std::vector<std::string> waiting;
    for (const std::string& productId : std::exchange(_deferred, {})) {
        if (const StoreProductDefinition* product = Find(productId)) {
            PurchaseSucceeded.Raise(Pay(*product));
        } else {
            waiting.push_back(productId);
        }
    }
    // Those of products that this run has not registered wait for a run that has.
    _deferred.insert(_deferred.end(), waiting.begin(), waiting.end());
    Keep();
}

void DesktopStore::DeliverAgain(const StoreTransaction& transaction) {
    PurchaseSucceeded.Raise(transaction);
}

void DesktopStore::DeliverOpen() {
    // A handler may finish the transaction at once.
    for (const StoreTransaction& transaction : std::vector(_open)) {
        PurchaseSucceeded.Raise(transaction);
    }
}

void DesktopStore::FinishTransaction(const std::string& transactionId) {
    Load();
    Finished.Add(transactionId);
    if (std::erase_if(_open, [&](const StoreTransaction& open) { return open.TransactionId == transactionId; }) > 0) {
        Keep();
    }
}

void DesktopStore::CancelSubscription(const std::string& storeId) {
    Load();
    const std::int64_t now = NowSeconds();
    for (Held& held : _subscriptions) {
        if (held.StoreId == storeId && held.Renews) {
            held.Renews = false;
            const std::int64_t periods = std::max<std::int64_t>((now - held.Start) / held.PeriodSeconds + 1, 1);
            held.End = held.Start + periods * held.PeriodSeconds;
        }
    }
    Keep();
}

std::vector<StoreSubscriptionPeriod> DesktopStore::ActiveSubscriptions() const {
    const std::int64_t now = NowSeconds();
    std::vector<StoreSubscriptionPeriod> active;
    for (const Held& held : _subscriptions) {
        // The period that holds now: the store renews at each period's end until cancelled.
        const std::int64_t periods = std::max<std::int64_t>((now - held.Start) / held.PeriodSeconds + 1, 1);
        const std::int64_t end = held.Renews ? held.Start + periods * held.PeriodSeconds : held.End;
        if (end > now || ReportsEndedPeriods) {
            active.push_back({.StoreId = held.StoreId, .SubscriptionId = held.SubscriptionId, .PeriodEnd = end});
        }
    }
    return active;
}

void DesktopStore::RestoreTransactions(std::function<void(bool)> onAnswered) {
    Load();
    if (Unreachable) {
        Later([onAnswered = std::move(onAnswered)] { onAnswered(false); });
        return;
    }
    Later([this, onAnswered = std::move(onAnswered)] {
        DeliverOpen();
        onAnswered(true);
    });
}

} // namespace glimmer
