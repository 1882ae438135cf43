/*
 * Implements three dialogs over the state of the device: its log, its locale with the loaded
 * texts, and its sounds. Labels that change are callbacks that read a member, so a handler only
 * has to change that member. The text and sound browsers step through names with Shifted, where a
 * step of 0 keeps a valid selection and replaces an invalid one with the first name. In the log
 * dialog the list is a copy made on opening, so clearing the log has to empty both.
 */
#include "ui/developer/DeviceTools.h"

#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/ILocalizationManager.h"
#include "base/localization/Loc.h"
#include "base/logging/LogSpooler.h"
#include "common/Containers.h"
#include "common/LocaleUtils.h"
#include "common/Text.h"
#include "engine/audio/Audio.h"
#include "engine/core/Logger.h"
#include "engine/net/Url.h"
#include "platform/Device.h"
#include "platform/DeviceCurrency.h"
#include "player/Player.h"
#include "services/storage/StorageManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DebugLogDialog"};

/// On the 24-hour clock: an upload in the afternoon must not take the name of, and replace, one made in the morning.
std::string BlobIdAt(DateTime time) {
    // 5 March 2024, 14:07:09 gives 03_05_2024_14_07_09.
    return fmt::format("{:02}_{:02}_{:04}_{:02}_{:02}_{:02}", time.Month(), time.Day(), time.Year(), time.Hour(),
                       time.Minute(), time.Second());
}

/// The name `dir` places from the current one, round the ends. The first one if the current one is not among them.
std::string Shifted(const std::vector<std::string>& names, const std::string& current, int dir) {
    const auto found = std::ranges::find(names, current);
    if (found == names.end()) {
        return names.empty() ? std::string() : names.front();
    }
    // Adding the size keeps the sum from going negative for steps down to minus the size, since %
    // would keep the sign. With three names, a step of -1 from the first gives (0 - 1 + 3) % 3 =
    // 2, the last, and +1 from the last gives (2 + 1 + 3) % 3 = 0.
    return At(names, (found - names.begin() + dir + std::ssize(names)) % std::ssize(names));
}

/// With a blank before every tenth character from the end, so that the text can wrap.
std::string InTens(std::string_view text) {
    // Counted in UTF-16 units, because a blank put between the bytes of a UTF-8 character would
    // break it. Going from the end leaves the positions still to come unmoved: 25 units get blanks
    // at 15 and then at 5, making groups of 5, 10 and 10.
    std::u16string units = ToUtf16(text);
    for (auto position = std::ssize(units) - 10; position > 0; position -= 10) {
        units.insert(units.begin() + position, u' ');
    }
    return ToUtf8(units);
}

std::string DescribeLocale() {
    Device& device = Device::Current();
    return fmt::format("Precise Locale vars: \nlang: {}\nregion: {}\nID: {}\ncurrency code: {}\ncurrency symbol: {}\n\n"
                       "all currencies: {}\n\nLocale Pref: {}",
                       device.Language(), device.Region(), device.LanguageId(), DeviceCurrency::Code(),
                       DeviceCurrency::Symbol(), InTens(LocaleUtils::GetCurrencyCharacterString()),
                       ServiceLocator::Preferences->Locale());
}

// While no set is active this yields protobuf's shared empty instance, so the callers find no
// sheets and need no null check.
const game::LocalizationSet& ActiveLocSet() {
    const game::LocalizationSet* set = ServiceLocator::LocalizationManager->GetActiveLocSet();
    return set ? *set : game::LocalizationSet::default_instance();
}

} // namespace

GLIMMER_SCRIPT(DebugLogDialog);
GLIMMER_SCRIPT(LocaleTestDialog);
GLIMMER_SCRIPT(SoundTestDialog);

void DebugLogDialog::Show() {
    SetTitle("Logs");
    std::vector<Tool> levels;
    // The position of a name is cast to its level, so SpoolLevelNames has to stand in the order of
    // the enum's values, starting at 0.
    for (size_t index = 0; index < LogSpooler::SpoolLevelNames.size(); ++index) {
        const auto level = static_cast<LogSpooler::SpoolLevel>(index);
        levels.push_back({.Label = LogSpooler::SpoolLevelNames.at(index),
                          .Action = Call(&DebugLogDialog::ChooseLevel, level),
                          .IsEnabled = [level] { return LogSpooler::MaxLogLevel() != level; }});
    }
    AddRow({"Record from another level", levels, /*Columns=*/4});
    AddRow({[this] { return _uploadOutcome; },
            {{"Upload", Call(&DebugLogDialog::UploadLogs)}, {"Clear", Call(&DebugLogDialog::OnClearLogs), true}}});

    std::vector<ToolRow> lines;
    for (std::string& line : LogSpooler::GrabLogs()) {
        if (!line.empty()) {
            lines.push_back({std::move(line)});
        }
    }
    SetList(std::move(lines));
    WrapErrors(JumpToEndOfList());
}

// Clears first, so that lines recorded at the old level do not mix with the new ones.
void DebugLogDialog::ChooseLevel(LogSpooler::SpoolLevel level) {
    OnClearLogs();
    LogSpooler::SetMaxLogLevel(level);
}

void DebugLogDialog::OnClearLogs() {
    LogSpooler::ClearLogs();
    SetList({});
}

Task<> DebugLogDialog::UploadLogs() {
    // Removes the last result, so that it is not taken for the outcome of the upload now running.
    _uploadOutcome.clear();
    const std::string blobId = BlobIdAt(DateTime::UtcNow());
    if (!co_await LoadLogFileLink(blobId)) {
        _uploadOutcome = "Failed to load storage link";
        co_return;
    }
    if (!co_await LogSpooler::UploadLogs()) {
        _uploadOutcome = "Failed uploading logs";
        co_return;
    }
    Log.Info("Uploaded logs to: {}", Url::WithoutQueryValues(LogSpooler::GetLogFileUrl()));
    _uploadOutcome = fmt::format("{}/{}/Logs-{}.txt", GameConstants::AppId, GameState::Player->Id(), blobId);
}

void LocaleTestDialog::Show() {
    SetTitle("Locale");
    AddRow({.Tools = {{"Test strings", Call(&LocaleTestDialog::ToggleTestMode)},
                      {[] { return Loc::DEBUG_LOC ? "Masking: on" : "Masking: off"; },
                       [] { Loc::DEBUG_LOC = !Loc::DEBUG_LOC; }}}});
    NonTestModeContainer = AddRow({DescribeLocale()});
    const auto browser = [this](const std::string& name, void (LocaleTestDialog::*shift)(int)) {
        // The label holds a reference to the member passed in, so it follows each shift. Only
        // strings that live as long as the row may be passed; a temporary would be left dangling.
        return AddRow({[&name] { return name; }, {{"<", Call(shift, -1)}, {">", Call(shift, 1)}}});
    };
    TestModeContainer = {browser(ActiveLocSheetName, &LocaleTestDialog::ShiftLocSheet),
                         browser(ActiveLocKey, &LocaleTestDialog::ShiftLocKey), AddRow({[this] { return _phrase; }})};
    for (const auto& row : TestModeContainer) {
        row->SetActive(false);
    }
}

void LocaleTestDialog::ToggleTestMode() {
    IsTestStringMode = !IsTestStringMode;
    NonTestModeContainer->SetActive(!IsTestStringMode);
    for (const auto& row : TestModeContainer) {
        row->SetActive(IsTestStringMode);
    }
    // On the first switch no sheet is chosen yet, so a step of 0 picks the first sheet and key;
    // later it keeps the selection.
    ShiftLocSheet(0);
}

void LocaleTestDialog::ShiftLocSheet(int dir) {
    ActiveLocSheetName = Shifted(SortedKeys(ActiveLocSet().sheets()), ActiveLocSheetName, dir);
    // A key that the new sheet also has stays selected; otherwise the first key of that sheet is
    // taken.
    ShiftLocKey(0);
}

void LocaleTestDialog::ShiftLocKey(int dir) {
    if (const auto* sheet = FindOrNull(ActiveLocSet().sheets(), ActiveLocSheetName)) {
        ActiveLocKey = Shifted(SortedKeys(sheet->phrases()), ActiveLocKey, dir);
        const std::string* phrase = FindOrNull(sheet->phrases(), ActiveLocKey);
        _phrase = phrase ? *phrase : "";
    }
}

void SoundTestDialog::Show() {
    SetTitle("Sounds");
    // Read once here, as the subscription reports only later changes.
    _isMuted = ServiceLocator::Sound->IsDeviceMuted();
    ServiceLocator::Sound->OnDeviceMuteStateChanged.Subscribe(this, [this](bool isMuted) { _isMuted = isMuted; });
    AddRow({[this] { return fmt::format("Is Device Muted: {}", TrueOrFalse(_isMuted)); }});

    const std::size_t groups = Audio::SoundNames().size();
    if (groups == 0) {
        AddRow({"NO GROUPS"});
        return;
    }
    ShiftGroup(0);
    AddRow({[this, groups] { return fmt::format("{} Groups\n{}", groups, _activeGroup); },
            {{"<", Call(&SoundTestDialog::ShiftGroup, -1)},
             {"Play group", Call(&SoundTestDialog::PlayGroup)},
             {">", Call(&SoundTestDialog::ShiftGroup, 1)}}});
    AddRow({[this] { return fmt::format("1 Voices / Variations\n{0}\n({0}.wav)", _activeGroup); },
            {{"Play variation", [this] { Audio::PlaySound(_activeGroup, 1); }}}});
}

void SoundTestDialog::PlayGroup() {
    ServiceLocator::Sound->PlayClip(_activeGroup);
}

void SoundTestDialog::ShiftGroup(int dir) {
    _activeGroup = Shifted(Audio::SoundNames(), _activeGroup, dir);
}

} // namespace glimmer
