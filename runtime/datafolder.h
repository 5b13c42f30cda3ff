#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <vector>

// The system's words for an error number.
QString systemError(int error = errno);

// One file of a write that changes several: either a whole new file made beside it, which
// takes its place, or the bytes written over its start.
struct JournalEntry
{
    QString file;
    QString temp; // empty when the file is written in place
    QByteArray bytes;
};

// The working directory, where the data files live, held by one write at a time: programs
// sharing the folder wait for each other (an advisory lock on the folder itself), so their
// files are never torn or mixed. A write that changes several files first puts a record of
// what it will do in the folder, synced, so that a write cut short by a kill or a power cut is
// finished by whoever holds the folder next.
class DataFolder
{
public:
    enum class Wait { UntilFree, Never };
    explicit DataFolder(Wait wait);
    ~DataFolder();
    DataFolder(const DataFolder &) = delete;
    DataFolder &operator=(const DataFolder &) = delete;

    // False when another program holds the folder and this one would not wait.
    bool held() const { return !m_busy; }
    // Puts the folder's entries on the disk: a rename is not durable before this.
    void sync();

    // Whatever held the folder before has ended, so a record found is of a write cut short: a
    // whole record is carried out, a torn or foreign one dropped, and the files are left as
    // they are. False, with the reason, when the record cannot be removed: the files must not
    // be written while it stays.
    bool finishCutWrite(QString &error);
    // Removes the temporary files that a cut write left beside these files, and nothing else.
    void removeLeftovers(const QStringList &files);

    // Puts the record of a write over several files on the disk, synced with the folder; false,
    // with the reason, when it cannot.
    bool record(const std::vector<JournalEntry> &entries, QString &error);
    // Every file holds its new bytes: the record goes.
    void dropRecord();

    // A new, empty file beside the given one, open for writing, under a name that marks it as
    // this program's temporary file; -1 with errno set when none can be made.
    static int createTemp(const QString &file, QString &temp);

private:
    int m_fd = -1;
    bool m_busy = false;
};
