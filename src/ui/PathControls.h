#pragma once
// The path controls of the two choosers: a folder list that shows the current
// folder with its parents and subfolders, a file list of the current folder's
// files that match a mask, and a drive list of the file system roots and
// mounted volumes. Linked as the toolkit's own controls are: the drive list
// moves the folder list, the folder list moves the file list.
#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace tessel {

class FolderListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FolderListBox(QWidget* parent = nullptr);

    QString Directory() const { return directory_; }
    // A path that is not an existing folder is ignored.
    void SetDirectory(const QString& folder);
    // Reads the subfolders again.
    void Refresh();

signals:
    void DirectoryChanged(const QString& folder);

private:
    void AddFolderItem(const QString& path, const QString& name, int depth);

    QString directory_;
};

class FileListBox : public QListWidget {
    Q_OBJECT
public:
    // mask: patterns separated by ";", matched without regard to case.
    explicit FileListBox(const QString& mask, QWidget* parent = nullptr);

    void SetDirectory(const QString& folder);
    // Reads the folder again; a selected file that is still there stays selected.
    void Refresh();
    // The selected file's full path; empty when no file is selected.
    QString FileName() const;

private:
    QStringList patterns_;
    QString directory_;
};

class DriveComboBox : public QComboBox {
    Q_OBJECT
public:
    DriveComboBox(FolderListBox& folders, QWidget* parent = nullptr);

private:
    void ShowDriveOf(const QString& folder);
};

}  // namespace tessel
