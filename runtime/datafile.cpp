#include "runtime/datafile.h"

#include "runtime/datafolder.h"
#include "runtime/runtime.h"

#include <QFileInfo>
#include <QtEndian>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

// One file's new bytes on their way to the disk, written where they cannot yet be seen.
// commit() puts them in the file's place; dropped before that, it leaves the file as it was.
class PendingWrite
{
public:
    virtual ~PendingWrite() = default;
    virtual bool commit(QString &error) = 0;
    // What the record of a write over several files says of this one.
    virtual JournalEntry entry() const = 0;
    // Leaves what is written where it is, for the record to finish the write.
    virtual void keep() = 0;
};

namespace {

// Bytes count as written once the file system holds them: a buffered write shows its failure
// only when it is flushed, and some file systems show theirs only at the sync.
bool toDisk(QFileDevice &file, QString &error)
{
    if (!file.flush()) {
        error = file.errorString();
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        error = systemError();
        return false;
    }
    return true;
}

// The new file whole, written beside the old one under a temporary name, which it replaces at
// the commit.
class Replacement : public PendingWrite
{
public:
    explicit Replacement(const QString &name) : m_name(name) {}

    ~Replacement() override
    {
        if (!m_kept && !m_temp.isEmpty())
            ::unlink(QFile::encodeName(m_temp).constData());
    }

    // False when no new file can take the old one's place as the old one's own: a file without
    // write access, a link (whose target is written in place), a folder closed to new files,
    // or an old file with an owner or group that only root could give the new one.
    bool open(const QFile &old)
    {
        const QFileInfo info(m_name);
        struct stat held = {};
        if (info.isSymLink() || (info.exists() && !info.isWritable())
            || ::fstat(old.handle(), &held) != 0)
            return false;
        const int fd = DataFolder::createTemp(m_name, m_temp);
        if (fd < 0)
            return false;
        m_out.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
        return ::fchown(fd, held.st_uid, held.st_gid) == 0
               && ::fchmod(fd, held.st_mode & 07777) == 0;
    }

    // The changed head, then the rest of the old file as it is.
    bool write(QFile &old, const QByteArray &head, QString &error)
    {
        if (m_out.write(head) != head.size()) {
            error = m_out.errorString();
            return false;
        }
        if (old.size() > head.size() && !old.seek(head.size())) {
            error = old.errorString();
            return false;
        }
        while (old.pos() < old.size()) {
            const QByteArray rest = old.read(1 << 16);
            if (rest.isEmpty()) {
                error = old.errorString();
                return false;
            }
            if (m_out.write(rest) != rest.size()) {
                error = m_out.errorString();
                return false;
            }
        }
        return toDisk(m_out, error);
    }

    bool commit(QString &error) override
    {
        m_out.close();
        if (::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_name).constData())
            != 0) {
            error = systemError();
            return false;
        }
        m_kept = true;
        return true;
    }

    JournalEntry entry() const override { return {m_name, m_temp, {}}; }
    void keep() override { m_kept = true; }

private:
    QString m_name;
    QString m_temp;
    QFile m_out;
    bool m_kept = false; // in the file's place, or left there for the record
};

// The file patched where it lies, which keeps its owner, group and mode. Before the commit the
// room for all its new bytes is taken, and nothing of the file changes; the commit writes them
// in one go, and needs no new room on the disk then.
class InPlace : public PendingWrite
{
public:
    InPlace(const QString &name, QByteArray bytes)
        : m_name(name), m_file(name), m_bytes(std::move(bytes))
    {
    }

    ~InPlace() override
    {
        // A commit that failed part way keeps none of the growth it wrote.
        if (!m_kept && m_file.isOpen())
            m_file.resize(m_oldSize);
    }

    bool reserve(QString &error)
    {
        if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly)) {
            error = m_file.errorString();
            return false;
        }
        m_oldSize = m_file.size();
        rlimit limit = {};
        if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
            && rlim_t(m_bytes.size()) > limit.rlim_cur) {
            error = systemError(EFBIG);
            return false;
        }
        // Bytes past the end, or where a sparse file holds no blocks, need new ones. A file
        // system that cannot set them aside is left to show its limits at the commit.
        if (::fallocate(m_file.handle(), FALLOC_FL_KEEP_SIZE, 0, m_bytes.size()) != 0
            && errno != EOPNOTSUPP) {
            error = systemError();
            return false;
        }
        return true;
    }

    bool commit(QString &error) override
    {
        if (!m_file.seek(0) || m_file.write(m_bytes) != m_bytes.size()) {
            error = m_file.errorString();
            return false;
        }
        m_kept = toDisk(m_file, error);
        return m_kept;
    }

    JournalEntry entry() const override { return {m_name, {}, m_bytes}; }
    void keep() override { m_kept = true; }

private:
    QString m_name;
    QFile m_file;
    QByteArray m_bytes;
    qint64 m_oldSize = 0;
    bool m_kept = false; // written whole, or left for the record to write again
};

std::array<qint64, 5> stampOf(const struct stat &held)
{
    return {qint64(held.st_dev), qint64(held.st_ino), qint64(held.st_size),
            qint64(held.st_mtim.tv_sec), qint64(held.st_mtim.tv_nsec)};
}

} // namespace

DataFile::DataFile(Runtime &rt, QWidget *owner, const QString &name)
    : m_rt(rt), m_owner(owner), m_name(name), m_file(name)
{
    const QFileInfo info(name);
    if (info.exists() && !info.isFile()) {
        failWith(QStringLiteral("opened"), QStringLiteral("it is not a regular file"));
        return;
    }
    if (!info.exists()) {
        // Opened to append, not to truncate: another program may have made it since the look.
        QFile create(name);
        if (!create.open(QIODevice::WriteOnly | QIODevice::Append)) {
            failWith(QStringLiteral("created"), create.errorString());
            return;
        }
    }
    if (!m_file.open(QIODevice::ReadOnly)) {
        failWith(QStringLiteral("opened"), m_file.errorString());
        return;
    }
    struct stat held = {};
    if (::fstat(m_file.handle(), &held) == 0)
        m_stamp = stampOf(held);
    m_open = true;
}

DataFile::~DataFile()
{
    close();
}

bool DataFile::read(qint64 pos, char *data, qint64 size)
{
    if (!m_open || pos < 1)
        return false;
    const qint64 offset = pos - 1;
    // A write past the end lengthens the file, and the gap holds zero bytes.
    const qint64 fileSize = m_file.size();
    const qint64 end = m_patch.empty() ? fileSize
                                       : std::max(fileSize, m_patch.rbegin()->first + 1);
    if (offset + size > end)
        return false;
    QByteArray bytes(size, '\0');
    if (offset < fileSize) {
        const qint64 want = std::min(size, fileSize - offset);
        if (!m_file.seek(offset) || m_file.read(bytes.data(), want) != want) {
            failWith(QStringLiteral("read"), m_file.errorString());
            return false;
        }
    }
    // Bytes written earlier in this opening count as part of the file.
    for (auto it = m_patch.lower_bound(offset); it != m_patch.end() && it->first < offset + size;
         ++it)
        bytes[it->first - offset] = it->second;
    std::copy(bytes.cbegin(), bytes.cend(), data);
    return true;
}

void DataFile::get(qint64 pos, qint16 &value)
{
    char bytes[2];
    if (read(pos, bytes, 2))
        value = qFromLittleEndian<qint16>(bytes);
}

void DataFile::get(qint64 pos, qint32 &value)
{
    char bytes[4];
    if (read(pos, bytes, 4))
        value = qFromLittleEndian<qint32>(bytes);
}

void DataFile::get(qint64 pos, QByteArray &text)
{
    QByteArray bytes(text.size(), '\0');
    if (read(pos, bytes.data(), bytes.size()))
        text = bytes;
}

void DataFile::put(qint64 pos, const QByteArray &text)
{
    if (!m_open || pos < 1)
        return;
    for (qint64 i = 0; i < text.size(); ++i)
        m_patch[pos - 1 + i] = text[i];
}

void DataFile::put(qint64 pos, qint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    put(pos, QByteArray(bytes, 2));
}

void DataFile::put(qint64 pos, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    put(pos, QByteArray(bytes, 4));
}

std::unique_ptr<PendingWrite> DataFile::prepare(QString &error)
{
    m_open = false;
    if (m_patch.empty()) {
        m_file.close();
        return nullptr;
    }
    // Old bytes in, patch.
    const qint64 patchEnd = m_patch.rbegin()->first + 1;
    const qint64 kept = std::min(m_file.size(), patchEnd);
    QByteArray head;
    if (m_file.seek(0))
        head = m_file.read(kept);
    std::map<qint64, char> patch;
    m_patch.swap(patch);
    if (head.size() != kept) {
        // Writing zeros where the old bytes could not be read would lose them.
        error = m_file.errorString();
        m_file.close();
        return nullptr;
    }
    if (head.size() < patchEnd)
        head.resize(patchEnd, '\0'); // a write past the end fills the gap with zero bytes
    for (const auto &[offset, byte] : patch)
        head[offset] = byte;

    std::unique_ptr<PendingWrite> write;
    if (auto replacement = std::make_unique<Replacement>(m_name); replacement->open(m_file)) {
        if (replacement->write(m_file, head, error))
            write = std::move(replacement);
    } else if (auto inPlace = std::make_unique<InPlace>(m_name, head); inPlace->reserve(error)) {
        write = std::move(inPlace);
    }
    m_file.close();
    return write;
}

// Another program's write leaves a regular file, another one or with other bytes; anything else
// in its place is not a file this one can write, which its write will find.
bool DataFile::changedSinceOpened() const
{
    struct stat now = {};
    return ::stat(QFile::encodeName(m_name).constData(), &now) == 0 && S_ISREG(now.st_mode)
           && stampOf(now) != m_stamp;
}

void DataFile::close()
{
    closeTogether({this});
}

void DataFile::closeBoth(DataFile &first, DataFile &second)
{
    closeTogether({&first, &second});
}

void DataFile::closeTogether(std::initializer_list<DataFile *> files)
{
    const auto changing = [](const DataFile *file) {
        return file->m_open && !file->m_patch.empty();
    };
    if (std::none_of(files.begin(), files.end(), changing)) {
        for (DataFile *file : files)
            file->discard();
        return;
    }
    const auto changed = [](const DataFile *file) {
        return file->m_open && file->changedSinceOpened();
    };
    DataFile *failing = nullptr;
    QString error;
    {
        DataFolder folder(DataFolder::Wait::UntilFree);
        if (!folder.finishCutWrite(error)) {
            failing = *std::find_if(files.begin(), files.end(), changing);
        } else if (std::any_of(files.begin(), files.end(), changed)) {
            // Another program wrote since these bytes were read: its write stands whole,
            // rather than be mixed with one made from what is no longer there.
            for (DataFile *file : files)
                file->discard();
            return;
        } else {
            failing = writeTogether(folder, files, error);
        }
    }
    if (!failing)
        return;
    for (DataFile *file : files) {
        if (file != failing)
            file->discard();
    }
    failing->failWith(QStringLiteral("written"), error);
}

DataFile *DataFile::writeTogether(DataFolder &folder, std::initializer_list<DataFile *> files,
                                  QString &error)
{
    // Dropped on the way out when the write goes no further, which takes it back.
    std::vector<std::pair<DataFile *, std::unique_ptr<PendingWrite>>> writes;
    for (DataFile *file : files) {
        if (!file->m_open)
            continue;
        std::unique_ptr<PendingWrite> write = file->prepare(error);
        if (!error.isEmpty())
            return file;
        if (write)
            writes.emplace_back(file, std::move(write));
    }
    // A write over several files is recorded before the first of them changes, so that the
    // next start finishes it if it is cut short. A folder closed to new files takes no record:
    // there every file is patched in place, with its room already taken.
    bool recorded = false;
    if (writes.size() > 1) {
        std::vector<JournalEntry> entries;
        for (const auto &write : writes)
            entries.push_back(write.second->entry());
        const bool inPlace = std::all_of(entries.cbegin(), entries.cend(),
                                         [](const JournalEntry &entry) {
                                             return entry.temp.isEmpty();
                                         });
        recorded = folder.record(entries, error);
        if (!recorded && !inPlace)
            return writes.front().first;
        error.clear();
    }
    // Only once the new bytes of every file are on the disk do they take their places.
    DataFile *failing = nullptr;
    bool begun = false; // a file holds new bytes, or may hold some
    for (auto &[file, write] : writes) {
        begun = begun || write->entry().temp.isEmpty();
        if (!write->commit(error)) {
            failing = file;
            break;
        }
        begun = true;
    }
    folder.sync();
    if (recorded && failing && begun) {
        // A file that has begun to change cannot be taken back: the record stays, with what is
        // yet to take its place, and whoever holds the folder next finishes the write.
        for (auto &write : writes)
            write.second->keep();
    } else if (recorded) {
        folder.dropRecord();
    }
    return failing;
}

void DataFile::recover(const QStringList &names)
{
    DataFolder folder(DataFolder::Wait::Never);
    // Another program is writing: what lies in the folder is its own.
    if (!folder.held())
        return;
    QString unfinished;
    folder.finishCutWrite(unfinished);
    folder.removeLeftovers(names);
}

void DataFile::discard()
{
    m_open = false;
    m_patch.clear();
    m_file.close();
}

void DataFile::failWith(const QString &what, const QString &reason)
{
    m_failed = true;
    m_open = false;
    m_patch.clear();
    m_rt.fail(m_owner, QStringLiteral("The game's file \"%1\" cannot be %2: %3.\n"
                                      "The game cannot keep its records and ends now.")
                           .arg(m_name, what, reason));
}
