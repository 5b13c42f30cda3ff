#include "runtime/datafolder.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

const QByteArray RecordName = "vorlina.journal";
const QByteArray Magic = "VORLINA JOURNAL 1\n";
constexpr qsizetype HashSize = 32; // SHA-256
// Far more than a record of the game's files ever holds: anything larger is not one.
constexpr qint64 LargestRecord = 1 << 20;

// A name the program gives its temporary files, and nobody else would.
bool isTempOf(const QString &name, const QString &file)
{
    static const QRegularExpression tail(QStringLiteral("^\\.vorlina-[A-Za-z0-9]{6}$"));
    return name.startsWith(file) && tail.match(name.mid(file.size())).hasMatch();
}

bool isBareName(const QString &file)
{
    return !file.isEmpty() && !file.contains(QLatin1Char('/')) && file != QLatin1String(".")
           && file != QLatin1String("..");
}

// A regular file, not a link to one.
bool isPlainFile(const QByteArray &path)
{
    struct stat held = {};
    return ::lstat(path.constData(), &held) == 0 && S_ISREG(held.st_mode);
}

bool writeAt(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done),
                                   off_t(done));
        if (n > 0)
            done += n;
        else if (n == 0 || errno != EINTR)
            return false;
    }
    return true;
}

QByteArray encode(const std::vector<JournalEntry> &entries)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(entries.size());
    for (const JournalEntry &entry : entries)
        out << entry.file << entry.temp << entry.bytes;
    const QByteArray record = Magic + body;
    return record + QCryptographicHash::hash(record, QCryptographicHash::Sha256);
}

// The entries of a whole record of this program that names files of this folder only.
std::optional<std::vector<JournalEntry>> decode(const QByteArray &record)
{
    if (record.size() < Magic.size() + HashSize || !record.startsWith(Magic))
        return std::nullopt;
    const QByteArray hashed = record.chopped(HashSize);
    if (QCryptographicHash::hash(hashed, QCryptographicHash::Sha256) != record.right(HashSize))
        return std::nullopt;
    QDataStream in(hashed.mid(Magic.size()));
    in.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    in >> count;
    std::vector<JournalEntry> entries;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        JournalEntry entry;
        in >> entry.file >> entry.temp >> entry.bytes;
        const bool replaced = !entry.temp.isEmpty();
        if (!isBareName(entry.file) || replaced != entry.bytes.isEmpty()
            || (replaced && !isTempOf(entry.temp, entry.file)))
            return std::nullopt;
        entries.push_back(entry);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return entries;
}

QByteArray readRecord()
{
    QFile file(QString::fromLatin1(RecordName));
    if (!isPlainFile(RecordName) || file.size() > LargestRecord
        || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A file written in place gets its new bytes again: the same bytes, so a second time does no
// harm. Whatever else now has its name is left alone, and a pipe is not waited on.
void writeOver(const QString &file, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held = {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && writeAt(fd, bytes))
        ::fsync(fd);
    ::close(fd);
}

} // namespace

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

DataFolder::DataFolder(Wait wait) : m_fd(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    // A folder that cannot be opened can be neither held nor synced: its writes go on without.
    if (m_fd < 0)
        return;
    const int how = wait == Wait::UntilFree ? LOCK_EX : LOCK_EX | LOCK_NB;
    int locked = 0;
    do
        locked = ::flock(m_fd, how);
    while (locked != 0 && errno == EINTR);
    m_busy = locked != 0 && errno == EWOULDBLOCK;
}

DataFolder::~DataFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void DataFolder::sync()
{
    if (m_fd >= 0)
        ::fsync(m_fd);
}

bool DataFolder::finishCutWrite(QString &error)
{
    struct stat held = {};
    if (::lstat(RecordName.constData(), &held) != 0 || S_ISDIR(held.st_mode))
        return true;
    if (const auto entries = decode(readRecord())) {
        for (const JournalEntry &entry : *entries) {
            const QByteArray temp = QFile::encodeName(entry.temp);
            if (entry.temp.isEmpty())
                writeOver(entry.file, entry.bytes);
            else if (isPlainFile(temp)) // gone when it has already taken its place
                ::rename(temp.constData(), QFile::encodeName(entry.file).constData());
        }
        sync();
    }
    // A folder with the sticky bit lets only the record's owner remove it. One that stayed would
    // be carried out again over any later write, so there is none until then.
    if (::unlink(RecordName.constData()) != 0) {
        error = systemError();
        return false;
    }
    sync();
    return true;
}

void DataFolder::removeLeftovers(const QStringList &files)
{
    const QStringList names = QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot);
    bool removed = false;
    for (const QString &name : names) {
        const bool temp = std::any_of(files.cbegin(), files.cend(), [&name](const QString &file) {
            return isTempOf(name, file);
        });
        if (temp && isPlainFile(QFile::encodeName(name)))
            removed |= ::unlink(QFile::encodeName(name).constData()) == 0;
    }
    if (removed)
        sync();
}

bool DataFolder::record(const std::vector<JournalEntry> &entries, QString &error)
{
    const int fd = ::open(RecordName.constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = systemError();
        return false;
    }
    // Readable by whoever shares the folder, who may have to finish the write.
    const bool written = ::fchmod(fd, 0644) == 0 && writeAt(fd, encode(entries))
                         && ::fsync(fd) == 0;
    if (!written)
        error = systemError();
    ::close(fd);
    if (!written) {
        dropRecord();
        return false;
    }
    sync();
    return true;
}

void DataFolder::dropRecord()
{
    if (::unlink(RecordName.constData()) == 0)
        sync();
}

int DataFolder::createTemp(const QString &file, QString &temp)
{
    QByteArray name = QFile::encodeName(file) + ".vorlina-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0)
        temp = QFile::decodeName(name);
    return fd;
}
