/*
 * Lets the player browse folders in a form and pick a file of the wanted type. `PickFile` opens
 * the form, `Browse` fills the list with a folder's entries, and a tap on a row either browses
 * further or answers with the file. Picking and cancelling both go through `Answer`, which closes
 * the form and calls back once.
 */
#include "platform/pictures/FilePicker.h"

#include "engine/scene/Element.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/TextLabel.h"

#include <QDir>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace glimmer {
namespace {

// Falls back to the home folder on a machine that has no pictures folder.
QDir PicturesFolder() {
    const QDir pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    return pictures.exists() ? pictures : QDir::home();
}

/// One folder or file of the form.
class FilePickerRow final : public ListCell {
public:
    void Show(const QFileInfo& entry, std::function<void()> onTapped) {
        SetName(entry.fileName().toStdString());
        Set("fileName", entry.fileName().toStdString());
        Set("isFolder", entry.isDir());
        _onTapped = std::move(onTapped);
    }

private:
    void OnTapped() const {
        const auto onTapped = _onTapped; // Opening a folder gives this row another entry.
        onTapped();
    }

    Tap _tap{this, "row", &FilePickerRow::OnTapped};
    std::function<void()> _onTapped;
};

class FilePickerForm final : public Behaviour, public IListSource {
public:
    // The type prefix and the list's source must be set before `Browse`, which filters by the one
    // and reloads the other.
    void Begin(const QDir& folder, QString typePrefix, FilePicker::Callback onPicked) {
        _typePrefix = std::move(typePrefix);
        _onPicked = std::move(onPicked);
        _list->SetSource(this);
        Browse(folder);
    }

    int GetNumberOfCells() override { return static_cast<int>(_entries.size()); }
    float GetCellViewSize(int /*dataIndex*/) override { return Setting<float>("rowHeight"); }

    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override {
        const Ref<FilePickerRow> row = list.GetCellView<FilePickerRow>(_rowTemplate);
        // A copy, because the row's callback outlives this call and `Browse` replaces `_entries`.
        const QFileInfo entry = _entries.at(dataIndex);
        row->Show(entry, Guarded(this, [this, entry] { Choose(entry); }));
        return row;
    }

private:
    // Folders always pass, so that the player can get to the files within. A file is judged by its
    // name alone, without opening it: "a.png" is "image/png", which starts with "image/". An empty
    // prefix lets every file through.
    bool IsOffered(const QFileInfo& entry) const {
        return entry.isDir() ||
               QMimeDatabase().mimeTypeForFile(entry, QMimeDatabase::MatchExtension).name().startsWith(_typePrefix);
    }

    void Browse(const QDir& folder) {
        // Made absolute and clean, so that a relative start such as "." still has a name for the
        // label and a parent to go up to.
        _folder.setPath(QDir::cleanPath(folder.absolutePath()));
        _entries = _folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Readable,
                                         QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
        _entries.removeIf([this](const QFileInfo& entry) { return !IsOffered(entry); });
        _folderLabel->SetText(_folder.isRoot() ? "/" : _folder.dirName().toStdString());
        Set("empty", _entries.empty());
        _list->ReloadData();
    }

    void GoUp() {
        // Works on a copy, as `cdUp` changes the folder it is called on. At the root it returns
        // false and the form stays where it is.
        if (QDir parent = _folder; parent.cdUp()) {
            Browse(parent);
        }
    }

    void Choose(const QFileInfo& entry) {
        if (entry.isDir()) {
            Browse(entry.absoluteFilePath());
        } else {
            Answer(entry.filesystemAbsoluteFilePath());
        }
    }

    void Answer(const std::filesystem::path& path) {
        // Empties `_onPicked` first, so that another tap before the form is gone can't call back
        // again. Cancelling arrives here with an empty path.
        if (const auto onPicked = std::exchange(_onPicked, nullptr)) {
            Destroy();
            onPicked(path);
        }
    }

    Element<RecyclingList> _list{this, "list"};
    Element<TextLabel> _folderLabel{this, "folderLabel"};
    Template _rowTemplate{this, "rowTemplate"};
    Tap _up{this, "upButton", &FilePickerForm::GoUp};
    Tap _cancel{this, "closeButton", [this] { Answer({}); }};

    QDir _folder;
    QFileInfoList _entries;
    QString _typePrefix;
    FilePicker::Callback _onPicked;
};

} // namespace

GLIMMER_SCRIPT(FilePickerRow);
GLIMMER_SCRIPT(FilePickerForm);

FilePermission DesktopFilePicker::PickFile(const std::string& contentType, Callback onPicked) {
    // Without permission no form opens and `onPicked` is dropped uncalled. With it, the call
    // returns at once and the file comes later through the callback.
    if (Permission == FilePermission::Granted) {
        Prefab::Load("Platform/FilePickerForm")
            .Instantiate<FilePickerForm>(Scene::Root())
            ->Begin(Folder.empty() ? PicturesFolder() : QDir(Folder),
                    QString::fromStdString(contentType).section('*', 0, 0), std::move(onPicked));
    }
    return Permission;
}

} // namespace glimmer
