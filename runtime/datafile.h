#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <map>
#include <memory>

class DataFolder;
class PendingWrite;
class QWidget;
class Runtime;

// One data file opened by bare name in the working directory, read and written at 1-based
// byte positions with little-endian values. A missing file is created empty. A read of a
// field the file does not wholly hold leaves its target unchanged. Writes are gathered and
// written on close; one that cannot reach the disk whole leaves the old file as it was, and a
// kill or a power cut leaves it old or new, never half written. A rewritten file keeps its
// owner, group and mode. A file that another program wrote after this one read it keeps that
// program's bytes. A file that cannot be opened, read or written is reported through
// Runtime::fail, over the window that uses it.
class DataFile
{
public:
    DataFile(Runtime &rt, QWidget *owner, const QString &name);
    ~DataFile();
    DataFile(const DataFile &) = delete;
    DataFile &operator=(const DataFile &) = delete;

    void get(qint64 pos, qint16 &value);
    void get(qint64 pos, qint32 &value);
    // Reads exactly text.size() bytes.
    void get(qint64 pos, QByteArray &text);

    void put(qint64 pos, qint16 value);
    void put(qint64 pos, qint32 value);
    void put(qint64 pos, const QByteArray &text);

    void close();
    // Closes both, writing the changes of both or of neither, so that files whose rows belong
    // together are never left half written.
    static void closeBoth(DataFile &first, DataFile &second);
    bool failed() const { return m_failed; }

    // At start-up, before any of these files is read: finishes a write of them that a kill or
    // a power cut cut short, or takes it back, and removes what it left in the folder.
    static void recover(const QStringList &names);

private:
    static void closeTogether(std::initializer_list<DataFile *> files);
    // Writes the changes of every file or of none; the file that failed, or null.
    static DataFile *writeTogether(DataFolder &folder, std::initializer_list<DataFile *> files,
                                   QString &error);
    bool read(qint64 pos, char *data, qint64 size);
    std::unique_ptr<PendingWrite> prepare(QString &error);
    bool changedSinceOpened() const;
    void discard();
    void failWith(const QString &what, const QString &reason);

    Runtime &m_rt;
    QWidget *m_owner;
    QString m_name;
    QFile m_file;
    std::map<qint64, char> m_patch; // 0-based offset -> byte, applied on close
    // Which file was opened, its length and its last change.
    std::array<qint64, 5> m_stamp{};
    bool m_failed = false;
    bool m_open = false;
};
