/*
 * Lets the user walk the file system through three linked lists. FolderListBox owns the current
 * folder: SetDirectory checks and stores it, rebuilds the rows and then emits DirectoryChanged,
 * which the drive list follows and a file list can be connected to. Choosing a drive goes back
 * into FolderListBox::SetDirectory, so changes of folder take one path.
 */
#include "ui/PathControls.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace tessel {

namespace {

constexpr int kPathRole = Qt::UserRole;

// A bare prefix is not enough: "/mnt/disk2" starts with "/mnt/disk", but the character at index 9
// is '2' and not '/', so it is outside. A root that ends in '/', such as "/", needs no such check.
bool IsInside(const QString& folder, const QString& root) {
    if (!folder.startsWith(root)) return false;
    return root.endsWith('/') || folder.size() == root.size() || folder.at(root.size()) == '/';
}

QStringList DriveRoots() {
    QStringList roots;
    for (const QFileInfo& drive : QDir::drives()) roots << drive.absoluteFilePath();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Single files bound into the tree are volumes too, but no drive.
        if (QFileInfo(volume.rootPath()).isDir()) roots << volume.rootPath();
    }
    // The file system root can be reported both as a drive and as a mounted volume.
    roots.removeDuplicates();
    roots.sort();
    return roots;
}

}  // namespace

FolderListBox::FolderListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The path is copied out first, because SetDirectory clears the list and so deletes the
        // item.
        const QString path = item->data(kPathRole).toString();
        SetDirectory(path);
    });
    // Nobody can be connected to DirectoryChanged yet, so users of a new list must ask Directory()
    // for the first folder.
    SetDirectory(QDir::currentPath());
}

void FolderListBox::SetDirectory(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return;
    directory_ = QDir::cleanPath(QDir(folder).absolutePath());
    Refresh();
    emit DirectoryChanged(directory_);
}

void FolderListBox::Refresh() {
    clear();
    // The chain from the root down to the current folder, then its subfolders.
    QStringList chain;
    // For "/home/ana" this prepends "/home" and then "/", giving three rows with the folder
    // itself. At the root the loop does not run and the chain is the root alone.
    for (QDir dir(directory_); !dir.isRoot() && dir.cdUp();) chain.prepend(dir.absolutePath());
    chain << directory_;
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString& path = chain[depth];
        AddFolderItem(path, depth == 0 ? path : QDir(path).dirName(), depth);
    }
    // The last row is the current folder only until the subfolders are added below.
    setCurrentRow(count() - 1);
    const QDir current(directory_);
    const auto subfolders = current.entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                              QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders)
        AddFolderItem(current.filePath(name), name, static_cast<int>(chain.size()));
}

// The name is indented for display, two spaces a level, so the real path travels in the item's
// data.
void FolderListBox::AddFolderItem(const QString& path, const QString& name, int depth) {
    auto* item = new QListWidgetItem(QString(2 * depth, ' ') + name, this);
    item->setData(kPathRole, path);
}

FileListBox::FileListBox(const QString& mask, QWidget* parent)
    : QListWidget(parent), patterns_(QDir::nameFiltersFromString(mask)) {}

void FileListBox::SetDirectory(const QString& folder) {
    directory_ = folder;
    // Emptying the list first drops the selection; otherwise Refresh would select a file of the
    // same name in the new folder.
    clear();
    Refresh();
}

void FileListBox::Refresh() {
    const auto selected = selectedItems();
    const QString keep = selected.isEmpty() ? QString() : selected.first()->text();
    clear();
    // Name filters of QDir match without regard to case unless told otherwise.
    const auto names = QDir(directory_).entryList(patterns_, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, this);
        if (name == keep) item->setSelected(true);
    }
}

QString FileListBox::FileName() const {
    const auto selected = selectedItems();
    if (selected.isEmpty()) return {};
    return QDir(directory_).filePath(selected.first()->text());
}

DriveComboBox::DriveComboBox(FolderListBox& folders, QWidget* parent) : QComboBox(parent) {
    addItems(DriveRoots());
    // textActivated is emitted for a user's choice and not for setCurrentIndex, so ShowDriveOf
    // does not set off another change of folder.
    connect(this, &QComboBox::textActivated, &folders, &FolderListBox::SetDirectory);
    connect(&folders, &FolderListBox::DirectoryChanged, this, &DriveComboBox::ShowDriveOf);
    ShowDriveOf(folders.Directory());
}

// The deepest root that holds the folder, as a volume holds its folders.
void DriveComboBox::ShowDriveOf(const QString& folder) {
    // With roots "/" and "/mnt/disk", the folder "/mnt/disk/src" lies in both and the longer one
    // wins. If no root holds the folder, -1 leaves the box without a selection.
    int best = -1;
    for (int i = 0; i < count(); ++i) {
        if (IsInside(folder, itemText(i)) && (best < 0 || itemText(i).size() > itemText(best).size()))
            best = i;
    }
    setCurrentIndex(best);
}

}  // namespace tessel
