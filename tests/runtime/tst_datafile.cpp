#include "runtime/datafile.h"
#include "runtime/datafolder.h"
#include "runtime/scriptedruntime.h"
#include "filesystems.h"
#include "testsupport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QString ScoresFile = QStringLiteral("qimscores.dat");
const QString NamesFile = QStringLiteral("names.dat");
const QString BacksFile = QStringLiteral("qimbacks.dat");
const QStringList DataFiles = {ScoresFile, NamesFile, QStringLiteral("qimruntot.dat"), BacksFile};

// A folder shared by a group, as a system may set one up for its games: root's, open to the
// group. Its files belong to one member, and the game runs as another.
constexpr uid_t FileOwner = 4321;
constexpr gid_t Group = 4322;
constexpr uid_t Member = 4323;

// One file of a write: its bytes before, and the bytes written at a position.
struct Change
{
    QString file;
    QByteArray before;
    qint64 position;
    QByteArray bytes;

    QByteArray after() const
    {
        return QByteArray(before).replace(position - 1, bytes.size(), bytes);
    }
};

QByteArray scoreRows(qint32 best)
{
    QByteArray rows;
    for (int rank = 0; rank < 10; ++rank)
        rows += le32(best - 100 * rank);
    return rows;
}

// The chosen back, or every row of the score pair.
QList<Change> changesOf(bool pair)
{
    if (!pair)
        return {{BacksFile, le16(2), 1, le16(7)}};
    const QByteArray header("HEAD BYTE");
    return {{ScoresFile, header + scoreRows(5000), 10, scoreRows(9000)},
            {NamesFile, header + QByteArray("Old Name       ").repeated(10), 10,
             QByteArray("New Name       ").repeated(10)}};
}

// Rows of a write of one file or of the pair.
void oneFileOrThePair()
{
    QTest::addColumn<bool>("pair");
    QTest::newRow("one file") << false;
    QTest::newRow("the pair") << true;
}

QList<QByteArray> filesBefore(const QList<Change> &changes)
{
    QList<QByteArray> bytes;
    for (const Change &change : changes)
        bytes << change.before;
    return bytes;
}

QList<QByteArray> filesAfter(const QList<Change> &changes)
{
    QList<QByteArray> bytes;
    for (const Change &change : changes)
        bytes << change.after();
    return bytes;
}

QList<QByteArray> filesNow(const QList<Change> &changes)
{
    QList<QByteArray> bytes;
    for (const Change &change : changes)
        bytes << readFile(change.file);
    return bytes;
}

QStringList fileNames(const QList<Change> &changes)
{
    QStringList names;
    for (const Change &change : changes)
        names << change.file;
    names.sort();
    return names;
}

// Everything in the working directory.
QStringList entries()
{
    QStringList names = QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                         | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The files as they were before the write, alone in the folder; in a folder shared by a group
// if asked.
void layOut(const QList<Change> &changes, bool shared)
{
    for (const QString &name : entries())
        QFile::remove(name);
    for (const Change &change : changes) {
        writeFile(change.file, change.before);
        if (shared) {
            const QByteArray path = QFile::encodeName(change.file);
            QVERIFY(::chown(path.constData(), FileOwner, Group) == 0);
            QVERIFY(::chmod(path.constData(), 0664) == 0);
        }
    }
    if (shared) {
        QVERIFY(::chown(".", 0, Group) == 0);
        QVERIFY(::chmod(".", 0775) == 0);
    }
}

// The test itself as a small program (see main below), run as a user of the shared folder.
QStringList program(std::optional<uid_t> user, const QStringList &arguments)
{
    QStringList command;
    if (user)
        command << QStringLiteral("setpriv") << QStringLiteral("--reuid=%1").arg(*user)
                << QStringLiteral("--regid=%1").arg(Group)
                << QStringLiteral("--groups=%1").arg(Group);
    return command << QCoreApplication::applicationFilePath() << arguments;
}

// The program that makes the write, as a member of the group when the folder is shared.
QStringList writer(const QList<Change> &changes, bool shared)
{
    QStringList arguments = {QStringLiteral("--write")};
    for (const Change &change : changes)
        arguments << change.file << QString::number(change.position)
                  << QString::fromLatin1(change.bytes.toHex());
    return program(shared ? std::optional<uid_t>(Member) : std::nullopt, arguments);
}

struct Ended
{
    bool killed = false;
    int status = -1; // -1: it did not run to its end
    QByteArray out;
    QByteArray errors;
};

Ended run(QStringList command)
{
    QProcess process;
    process.setProgram(command.takeFirst());
    process.setArguments(command);
    process.start();
    Ended ended;
    if (process.waitForFinished(60000)) {
        ended.killed = process.exitStatus() == QProcess::CrashExit;
        ended.status = ended.killed ? -1 : process.exitCode();
    }
    ended.out = process.readAllStandardOutput();
    ended.errors = process.readAllStandardError();
    return ended;
}

// Why the writer cannot be traced here (or run as another user, for a shared folder); empty
// when it can.
QString cannotTrace(bool shared)
{
    if (shared && ::geteuid() != 0)
        return QStringLiteral("only root can run the game as another user");
    const Ended probe = run({QStringLiteral("strace"), QStringLiteral("-o"),
                             QStringLiteral("/dev/null"), QStringLiteral("true")});
    if (probe.status != 0)
        return QStringLiteral("strace cannot trace a program here: ")
               + QString::fromLocal8Bit(probe.errors);
    return {};
}

// The calls by which a write opens, changes, syncs, renames or removes files: a kill may come
// at any of them.
const QStringList FileCalls = {"openat", "write", "pwrite64", "fallocate", "ftruncate", "fchown",
                               "fchmod", "fsync", "rename", "renameat", "renameat2", "unlink",
                               "unlinkat"};

QStringList tracing()
{
    QStringList calls;
    for (const QString &call : FileCalls)
        calls << QLatin1Char('?') + call;
    return {QStringLiteral("strace"), QStringLiteral("-e"),
            QStringLiteral("trace=") + calls.join(QLatin1Char(','))};
}

// How often the writer makes each call before its write begins and while it writes, and the
// write's calls as strace shows them, with the paths of their files.
struct Calls
{
    QMap<QString, int> before;
    QMap<QString, int> during;
    QStringList written;
};

// The calls of a write of the changes, traced once in a folder laid out for it.
Calls traceWrite(const QList<Change> &changes, bool shared)
{
    Calls calls;
    layOut(changes, shared);
    QTemporaryDir logs;
    const QString log = logs.filePath(QStringLiteral("write.log"));
    const Ended ended = run(tracing() + QStringList{QStringLiteral("-y"), QStringLiteral("-o"), log}
                            + writer(changes, shared));
    QFile file(log);
    if (ended.status != 0 || !file.open(QIODevice::ReadOnly))
        return calls;
    bool writing = false;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString call = QString::fromLatin1(line.left(line.indexOf('(')));
        if (!FileCalls.contains(call))
            continue;
        (writing ? calls.during : calls.before)[call] += 1;
        if (writing)
            calls.written << QString::fromLocal8Bit(line);
        writing = writing || (line.startsWith("write(1") && line.contains("\"write\\n\""));
    }
    return calls;
}

// The record of a cut write that the next start finds.
enum class Record { None, Whole, Torn, Changed, Foreign, Outside };

// The record of a write of the changes over the files where they lie.
std::vector<JournalEntry> inPlace(const QList<Change> &changes)
{
    std::vector<JournalEntry> journal;
    for (const Change &change : changes)
        journal.push_back({change.file, {}, change.after()});
    return journal;
}

// Puts the record of a write in the folder, as the write does before its first file changes.
bool putRecord(const std::vector<JournalEntry> &journal)
{
    DataFolder folder(DataFolder::Wait::UntilFree);
    QString error;
    return folder.record(journal, error);
}

} // namespace

class tst_DataFile : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_dir = std::make_unique<WorkingDirectory>(); }
    void cleanup() { m_dir.reset(); }

    void missingFileIsCreatedEmpty();
    void readsLittleEndianAtOneBasedPositions();
    void fieldNotWhollyInFileLeavesTarget_data();
    void fieldNotWhollyInFileLeavesTarget();
    void writesPatchWithoutShortening_data();
    void writesPatchWithoutShortening();
    void readsItsOwnWritesBeforeClose();
    void writePastTheEndLengthensTheFileForReads();
    void unusableFileIsReportedAndEnds_data();
    void unusableFileIsReportedAndEnds();
    void fullDiskLeavesEveryFileAsItWas_data();
    void fullDiskLeavesEveryFileAsItWas();
    void rewriteKeepsOwnerAndMode();
    void linkIsWrittenThrough();
    void sharedFolderKeepsOwnerAndGroup_data();
    void sharedFolderKeepsOwnerAndGroup();
    void killAtAnyCallLeavesOldOrNew_data();
    void killAtAnyCallLeavesOldOrNew();
    void failedFirstRenameChangesNothing();
    void folderIsSyncedAroundTheRenames_data();
    void folderIsSyncedAroundTheRenames();
    void startFinishesOrTakesBackACutWrite_data();
    void startFinishesOrTakesBackACutWrite();
    void twoProgramsNeverMixThePair();
    void anotherProgramsWriteStands();
    void filesMadeMeanwhileAreNotEmptied();
    void startIsNotHeldUpByAPipe();
    void stickyFolderKeepsACutWriteUntilItsOwnerStarts();

private:
    std::unique_ptr<WorkingDirectory> m_dir;
};

void tst_DataFile::missingFileIsCreatedEmpty()
{
    ScriptedRuntime rt;
    qint16 value = 7;
    {
        DataFile file(rt, nullptr, QStringLiteral("a.dat"));
        file.get(1, value);
    }
    QCOMPARE(value, qint16(7));
    QCOMPARE(readFile(QStringLiteral("a.dat")), QByteArray(""));
    QCOMPARE(rt.endStatus, -1);
}

void tst_DataFile::readsLittleEndianAtOneBasedPositions()
{
    writeFile(QStringLiteral("a.dat"), QByteArray::fromHex("00f82a0000ffff41424344"));
    ScriptedRuntime rt;
    DataFile file(rt, nullptr, QStringLiteral("a.dat"));
    qint32 score = 0;
    qint16 small = 0;
    QByteArray text(4, ' ');
    file.get(2, score);
    file.get(6, small);
    file.get(8, text);
    QCOMPARE(score, 11000);
    QCOMPARE(small, qint16(-1));
    QCOMPARE(text, QByteArray("ABCD"));
}

void tst_DataFile::fieldNotWhollyInFileLeavesTarget_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("position");
    QTest::newRow("empty") << QByteArray() << 1;
    QTest::newRow("one byte of two") << QByteArray("\x05", 1) << 1;
    QTest::newRow("past the end") << QByteArray("\x05\x00\x00", 3) << 3;
    QTest::newRow("position 0") << QByteArray("\x05\x00", 2) << 0;
}

void tst_DataFile::fieldNotWhollyInFileLeavesTarget()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, position);
    writeFile(QStringLiteral("a.dat"), bytes);
    ScriptedRuntime rt;
    qint16 value = 42;
    QByteArray text("keep");
    {
        DataFile file(rt, nullptr, QStringLiteral("a.dat"));
        file.get(position, value);
        file.get(position, text);
    }
    QCOMPARE(value, qint16(42));
    QCOMPARE(text, QByteArray("keep"));
    QCOMPARE(readFile(QStringLiteral("a.dat")), bytes);
}

void tst_DataFile::writesPatchWithoutShortening_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("empty") << QByteArray() << QByteArray::fromHex("0000000000000000000007000000");
    QTest::newRow("longer file keeps its tail")
        << QByteArray::fromHex("11111111111111111111111111111111")
        << QByteArray::fromHex("11111111111111111111070000001111");
}

void tst_DataFile::writesPatchWithoutShortening()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    writeFile(QStringLiteral("a.dat"), before);
    ScriptedRuntime rt;
    {
        DataFile file(rt, nullptr, QStringLiteral("a.dat"));
        file.put(11, qint32(7));
    }
    QCOMPARE(readFile(QStringLiteral("a.dat")), after);
}

void tst_DataFile::readsItsOwnWritesBeforeClose()
{
    ScriptedRuntime rt;
    DataFile file(rt, nullptr, QStringLiteral("a.dat"));
    file.put(1, qint16(513));
    qint16 value = 0;
    file.get(1, value);
    QCOMPARE(value, qint16(513));
}

void tst_DataFile::writePastTheEndLengthensTheFileForReads()
{
    writeFile(QStringLiteral("a.dat"), QByteArray::fromHex("0102030405"));
    ScriptedRuntime rt;
    qint32 straddling = -1;
    qint16 beyond = -1;
    {
        DataFile file(rt, nullptr, QStringLiteral("a.dat"));
        file.put(11, qint16(0x0a0b));
        // The file now runs to byte 12; the gap reads as the zero bytes it will hold.
        file.get(4, straddling);
        file.get(12, beyond);
    }
    QCOMPARE(straddling, qint32(0x00000504));
    QCOMPARE(beyond, qint16(-1));
    QCOMPARE(readFile(QStringLiteral("a.dat")), QByteArray::fromHex("010203040500000000000b0a"));
}

void tst_DataFile::unusableFileIsReportedAndEnds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a directory in its place") << QStringLiteral("dir.dat") << QStringLiteral("opened");
    QTest::newRow("a missing directory") << QStringLiteral("nowhere/a.dat")
                                         << QStringLiteral("created");
}

void tst_DataFile::unusableFileIsReportedAndEnds()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QDir().mkdir(QStringLiteral("dir.dat"));
    writeFile(QStringLiteral("other.dat"), QByteArray("\x01\x02", 2));
    ScriptedRuntime rt;
    qint16 value = 3;
    {
        DataFile file(rt, nullptr, name);
        file.get(1, value);
        file.put(1, qint16(9));
    }
    QCOMPARE(rt.endStatus, 1);
    QCOMPARE(rt.messages.size(), 1);
    QVERIFY2(rt.messages[0].contains(name) && rt.messages[0].contains(reason),
             qPrintable(rt.messages[0]));
    QCOMPARE(value, qint16(3));
    QCOMPARE(readFile(QStringLiteral("other.dat")), QByteArray("\x01\x02", 2));
}

void tst_DataFile::fullDiskLeavesEveryFileAsItWas_data()
{
    QTest::addColumn<bool>("closedFolder"); // no new file can be made beside the old ones
    QTest::addColumn<qint64>("spare");      // room left on the disk
    QTest::addColumn<QByteArray>("scores");
    QTest::addColumn<QByteArray>("names");
    QTest::addColumn<bool>("pair");         // both files are written, or only the scores
    QTest::addColumn<QString>("failing");   // the file named in the message, if any
    QTest::addColumn<bool>("sparseNames");  // the names are a hole, with no disk blocks

    const QByteArray scores = QByteArray(9, '\0') + QByteArray(40, '\x11');
    const QByteArray names = QByteArray(9, '\0') + QByteArray(150, 'n');
    const QString scoresFile = QStringLiteral("qimscores.dat");
    const QString namesFile = QStringLiteral("names.dat");
    QTest::newRow("one file") << false << 0LL << scores << names << false << scoresFile << false;
    QTest::newRow("the pair, room for one") << false << 4096LL << scores << names << true
                                            << namesFile << false;
    QTest::newRow("closed folder, a file that grows") << true << 0LL << QByteArray("") << names
                                                       << false << scoresFile << false;
    QTest::newRow("closed folder, the pair, room for one")
        << true << 4096LL << QByteArray("") << QByteArray("") << true << namesFile << false;
    QTest::newRow("closed folder, within the file's length")
        << true << 0LL << scores << names << false << QString() << false;
    QTest::newRow("closed folder, the pair within their lengths, sparse names")
        << true << 0LL << scores << QByteArray(159, '\0') << true << namesFile << true;
}

// On a real file system with no room left: a write that cannot reach the disk whole leaves
// every file byte for byte as it was, and is reported; nothing is left behind.
void tst_DataFile::fullDiskLeavesEveryFileAsItWas()
{
    QFETCH(bool, closedFolder);
    QFETCH(qint64, spare);
    QFETCH(QByteArray, scores);
    QFETCH(QByteArray, names);
    QFETCH(bool, pair);
    QFETCH(QString, failing);
    QFETCH(bool, sparseNames);
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP(disk.why());
    const QString scoresFile = QStringLiteral("qimscores.dat");
    const QString namesFile = QStringLiteral("names.dat");
    writeFile(scoresFile, scores);
    writeFile(namesFile, sparseNames ? QByteArray() : names);
    if (sparseNames)
        QVERIFY(QFile::resize(namesFile, names.size()));
    QVERIFY(disk.fill(spare));
    ImmutableGuard closed;
    if (closedFolder)
        QVERIFY(closed.set(disk.path()));

    ScriptedRuntime rt;
    {
        DataFile scoresData(rt, nullptr, scoresFile);
        DataFile namesData(rt, nullptr, namesFile);
        scoresData.put(10, qint32(5000));
        if (pair)
            namesData.put(10, QByteArray("Tester         "));
        DataFile::closeBoth(scoresData, namesData);
    }

    QCOMPARE(QDir().entryList(QDir::Files), QStringList({namesFile, scoresFile}));
    if (failing.isEmpty()) {
        QVERIFY2(rt.messages.isEmpty(), qPrintable(rt.messages.join('|')));
        QCOMPARE(readFile(scoresFile), scores.left(9) + QByteArray::fromHex("88130000")
                                           + scores.mid(13));
        return;
    }
    QCOMPARE(rt.endStatus, 1);
    QCOMPARE(rt.messages.size(), 1);
    QVERIFY2(rt.messages[0].contains(failing), qPrintable(rt.messages[0]));
    QCOMPARE(readFile(scoresFile), scores);
    QCOMPARE(readFile(namesFile), names);
}

// A file rewritten by a run as root stays its owner's, with its mode.
void tst_DataFile::rewriteKeepsOwnerAndMode()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    const QString name = QStringLiteral("a.dat");
    writeFile(name, QByteArray::fromHex("0102"));
    const QByteArray path = QFile::encodeName(name);
    QCOMPARE(::chown(path.constData(), 4321, 4322), 0);
    QCOMPARE(::chmod(path.constData(), 0640), 0);
    ScriptedRuntime rt;
    {
        DataFile file(rt, nullptr, name);
        file.put(3, qint16(7));
    }
    struct stat after = {};
    QCOMPARE(::stat(path.constData(), &after), 0);
    QCOMPARE(readFile(name), QByteArray::fromHex("01020700"));
    QCOMPARE(after.st_uid, uid_t(4321));
    QCOMPARE(after.st_gid, gid_t(4322));
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
}

// A data file that links to a file elsewhere stays a link, and its target takes the new bytes.
void tst_DataFile::linkIsWrittenThrough()
{
    const QString target = QStringLiteral("elsewhere/backs");
    QVERIFY(QDir().mkdir(QStringLiteral("elsewhere")));
    writeFile(target, le16(2));
    QVERIFY(QFile::link(target, BacksFile));
    ScriptedRuntime rt;
    {
        DataFile file(rt, nullptr, BacksFile);
        file.put(1, qint16(7));
    }
    QCOMPARE(rt.messages, QStringList());
    QVERIFY(QFileInfo(BacksFile).isSymLink());
    QCOMPARE(readFile(target), le16(7));
    QCOMPARE(entries(), QStringList({QStringLiteral("elsewhere"), BacksFile}));
    QCOMPARE(QDir(QStringLiteral("elsewhere")).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("backs")}));
}

// A member of the group rewrites files of another member: each keeps its owner, group and
// mode, so that its owner can still write it.
void tst_DataFile::sharedFolderKeepsOwnerAndGroup_data()
{
    oneFileOrThePair();
}

void tst_DataFile::sharedFolderKeepsOwnerAndGroup()
{
    QFETCH(bool, pair);
    if (::geteuid() != 0)
        QSKIP("only root can run the game as another user");
    const QList<Change> changes = changesOf(pair);
    layOut(changes, true);
    const Ended ended = run(writer(changes, true));
    QVERIFY2(ended.status == 0, ended.errors.constData());
    QCOMPARE(filesNow(changes), filesAfter(changes));
    QCOMPARE(entries(), fileNames(changes));
    for (const Change &change : changes) {
        struct stat after = {};
        QCOMPARE(::stat(QFile::encodeName(change.file).constData(), &after), 0);
        QCOMPARE(after.st_uid, FileOwner);
        QCOMPARE(after.st_gid, Group);
        QCOMPARE(after.st_mode & 07777, mode_t(0664));
    }
}

void tst_DataFile::killAtAnyCallLeavesOldOrNew_data()
{
    QTest::addColumn<bool>("pair");
    QTest::addColumn<bool>("shared"); // files written in place, as another member of the group
    QTest::addColumn<bool>("failing"); // the call fails and the writer goes on, instead of a kill
    QTest::newRow("one file") << false << false << false;
    QTest::newRow("the pair") << true << false << false;
    QTest::newRow("one file in a shared folder") << false << true << false;
    QTest::newRow("the pair in a shared folder") << true << true << false;
    QTest::newRow("one file, a call fails") << false << false << true;
    QTest::newRow("the pair, a call fails") << true << false << true;
    QTest::newRow("one file in a shared folder, a call fails") << false << true << true;
    QTest::newRow("the pair in a shared folder, a call fails") << true << true << true;
}

// The writer is killed at each call of its write in turn, or the call fails, and the next start
// runs: every file holds its old bytes or every file its new ones, and nothing else is left in
// the folder. A write that reported no failure holds the new ones.
void tst_DataFile::killAtAnyCallLeavesOldOrNew()
{
    QFETCH(bool, pair);
    QFETCH(bool, shared);
    QFETCH(bool, failing);
    if (const QString why = cannotTrace(shared); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QList<Change> changes = changesOf(pair);
    const QStringList command = writer(changes, shared);
    const Calls calls = traceWrite(changes, shared);
    QVERIFY2(!calls.during.isEmpty(), "the write could not be traced");
    QCOMPARE(filesNow(changes), filesAfter(changes));

    for (auto call = calls.during.cbegin(); call != calls.during.cend(); ++call) {
        for (int k = 1; k <= call.value(); ++k) {
            const QString at = QStringLiteral("%1 #%2 of the write").arg(call.key()).arg(k);
            layOut(changes, shared);
            const QString cut = QStringLiteral("inject=%1:%2:when=%3")
                                    .arg(call.key(), failing ? QStringLiteral("error=EIO")
                                                             : QStringLiteral("signal=SIGKILL"))
                                    .arg(calls.before.value(call.key()) + k);
            const QStringList cutting = {QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                         QStringLiteral("-e"), cut};
            const Ended ended = run(tracing() + cutting + command);
            QVERIFY2(ended.killed != failing && ended.out == "write\n",
                     qPrintable(QStringLiteral("not cut at ") + at));
            DataFile::recover(DataFiles);
            QVERIFY2(entries() == fileNames(changes),
                     qPrintable(at + QStringLiteral(" left ")
                                + entries().join(QStringLiteral(", "))));
            const QList<QByteArray> now = filesNow(changes);
            QVERIFY2(now == filesBefore(changes) || now == filesAfter(changes),
                     qPrintable(at + QStringLiteral(" left old and new bytes mixed")));
            QVERIFY2(ended.status != 0 || now == filesAfter(changes),
                     qPrintable(at + QStringLiteral(" lost a write that said nothing")));
        }
    }
}

// The first new file of the pair cannot take its place, and the disk goes on failing that file
// at the next start: nothing has changed, so nothing is left to finish, and the pair stays old.
void tst_DataFile::failedFirstRenameChangesNothing()
{
    if (const QString why = cannotTrace(false); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QList<Change> changes = changesOf(true);
    const int before = traceWrite(changes, false).before.value(QStringLiteral("rename"));
    layOut(changes, false);
    const auto failingRename = [](int when) {
        return QStringList{QStringLiteral("strace"), QStringLiteral("-o"),
                           QStringLiteral("/dev/null"), QStringLiteral("-e"),
                           QStringLiteral("inject=rename:error=EIO:when=%1").arg(when)};
    };
    QCOMPARE(run(failingRename(before + 1) + writer(changes, false)).status, 1);
    QCOMPARE(run(failingRename(1) + program(std::nullopt, {QStringLiteral("--start")})).status,
             0);
    QCOMPARE(filesNow(changes), filesBefore(changes));
    QCOMPARE(entries(), fileNames(changes));
}

void tst_DataFile::folderIsSyncedAroundTheRenames_data()
{
    oneFileOrThePair();
}

// A rename lasts through a power cut only once its folder is synced; so does the record of a
// write over two files, which must be there before the first file takes its place.
void tst_DataFile::folderIsSyncedAroundTheRenames()
{
    QFETCH(bool, pair);
    if (const QString why = cannotTrace(false); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QList<Change> changes = changesOf(pair);
    const QStringList written = traceWrite(changes, false).written;
    QCOMPARE(filesNow(changes), filesAfter(changes));
    // Whole lines, as the trace shows each call.
    const QString folder =
        QRegularExpression::escape(QFileInfo(QStringLiteral(".")).canonicalFilePath());
    const QRegularExpression folderSync(QStringLiteral("fsync\\(\\d+<%1>\\).*").arg(folder));
    const QRegularExpression recordSync(
        QStringLiteral("fsync\\(\\d+<%1/vorlina\\.journal>\\).*").arg(folder));
    const QRegularExpression rename(QStringLiteral("rename.*"));
    const qsizetype firstRename = written.indexOf(rename);
    const qsizetype lastRename = written.lastIndexOf(rename);
    QVERIFY2(firstRename >= 0, qPrintable(written.join('\n')));
    QVERIFY2(written.indexOf(folderSync, lastRename) > lastRename, qPrintable(written.join('\n')));
    if (pair) {
        const qsizetype recorded = written.indexOf(recordSync);
        QVERIFY2(recorded >= 0 && written.indexOf(folderSync, recorded) < firstRename,
                 qPrintable(written.join('\n')));
    }
}

void tst_DataFile::startFinishesOrTakesBackACutWrite_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("inPlace");   // the files are written over, not replaced
    QTest::addColumn<bool>("firstDone"); // the first file holds its new bytes already
    QTest::addColumn<bool>("finished");  // the start finishes the write, else takes it back
    QTest::newRow("whole record") << int(Record::Whole) << false << false << true;
    QTest::newRow("whole record, first file in its place")
        << int(Record::Whole) << false << true << true;
    QTest::newRow("whole record in place") << int(Record::Whole) << true << false << true;
    QTest::newRow("whole record in place, first file written")
        << int(Record::Whole) << true << true << true;
    QTest::newRow("no record") << int(Record::None) << false << false << false;
    QTest::newRow("torn record") << int(Record::Torn) << false << false << false;
    QTest::newRow("record with a changed byte") << int(Record::Changed) << false << false << false;
    QTest::newRow("another program's file") << int(Record::Foreign) << false << false << false;
    QTest::newRow("record naming a file the game did not make")
        << int(Record::Outside) << false << false << false;
}

// What a write cut short by a kill or a power cut left, as the next start finds it.
void tst_DataFile::startFinishesOrTakesBackACutWrite()
{
    QFETCH(int, record);
    QFETCH(bool, inPlace);
    QFETCH(bool, firstDone);
    QFETCH(bool, finished);
    const QList<Change> changes = changesOf(true);
    std::vector<JournalEntry> journal;
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const Change &change = changes[i];
        const bool done = firstDone && i == 0;
        const QString temp = change.file + QStringLiteral(".vorlina-Cut%1ab").arg(i);
        writeFile(change.file, done ? change.after() : change.before);
        if (inPlace) {
            journal.push_back({change.file, {}, change.after()});
        } else {
            journal.push_back({change.file, temp, {}});
            if (!done)
                writeFile(temp, change.after());
        }
    }
    if (Record(record) == Record::Outside)
        journal[0].temp = QStringLiteral("notes.txt");
    if (Record(record) != Record::None)
        QVERIFY(putRecord(journal));
    const QString recordFile = QStringLiteral("vorlina.journal");
    QByteArray recorded = readFile(recordFile);
    if (Record(record) == Record::Torn)
        writeFile(recordFile, recorded.left(recorded.size() / 2));
    if (Record(record) == Record::Changed) {
        recorded[recorded.size() / 2] = char(recorded[recorded.size() / 2] ^ 1);
        writeFile(recordFile, recorded);
    }
    if (Record(record) == Record::Foreign)
        writeFile(recordFile, "notes of another program\n");
    // Names like the program's temporary files, which it did not make.
    const QStringList others = {QStringLiteral("names.dat.vorlina-abc12"),
                                QStringLiteral("names.dat.vorlina-abcdefg"),
                                QStringLiteral("notes.dat.vorlina-abcdef"),
                                QStringLiteral("qimscores.dat.Xy12Zq"),
                                QStringLiteral("notes.txt")};
    for (const QString &other : others)
        writeFile(other, "keep me");
    QVERIFY(QDir().mkdir(QStringLiteral("qimbacks.dat.vorlina-Dir123")));
    QVERIFY(QFile::link(NamesFile, QStringLiteral("qimruntot.dat.vorlina-Link12")));
    QStringList kept = fileNames(changes) + others;
    kept << QStringLiteral("qimbacks.dat.vorlina-Dir123")
         << QStringLiteral("qimruntot.dat.vorlina-Link12");
    kept.sort();

    DataFile::recover(DataFiles);

    QCOMPARE(entries(), kept);
    QCOMPARE(filesNow(changes), finished ? filesAfter(changes) : filesBefore(changes));
    for (const QString &other : others)
        QCOMPARE(readFile(other), QByteArray("keep me"));
}

// Two games in one folder write the pair at once: one is stopped between its renames while the
// other writes. The files hold one program's pair whole, never rows of one with names of the
// other.
void tst_DataFile::twoProgramsNeverMixThePair()
{
    if (const QString why = cannotTrace(false); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QList<Change> first = changesOf(true);
    QList<Change> second = first;
    second[0].bytes = scoreRows(7000);
    second[1].bytes = QByteArray("Other Name     ").repeated(10);
    layOut(first, false);

    QProcess stopped;
    QStringList command = tracing()
                          + QStringList{QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                        QStringLiteral("-e"),
                                        QStringLiteral("inject=?rename,?renameat,?renameat2:"
                                                       "signal=SIGSTOP:when=1")}
                          + writer(first, false);
    stopped.setProgram(command.takeFirst());
    stopped.setArguments(command);
    stopped.start();
    QVERIFY(stopped.waitForStarted());
    // Stopped as it returns from the first rename, the scores in their place.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(ScoresFile) == first[0].after(), 20000);
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(stopped.processId()));
    QVERIFY(children.open(QIODevice::ReadOnly));
    const pid_t writerPid = pid_t(children.readAll().trimmed().toLongLong());
    QVERIFY(writerPid > 0);

    QProcess other;
    command = writer(second, false);
    other.start(command.takeFirst(), command);
    // It waits for the stopped one, or, were the folder not held, writes in the meantime.
    other.waitForFinished(500);
    QCOMPARE(::kill(writerPid, SIGCONT), 0);
    QVERIFY(stopped.waitForFinished(20000));
    QVERIFY(other.state() == QProcess::NotRunning || other.waitForFinished(20000));
    QCOMPARE(stopped.exitCode(), 0);
    QCOMPARE(other.exitCode(), 0);

    QCOMPARE(entries(), fileNames(first));
    const QList<QByteArray> now = filesNow(first);
    QVERIFY2(now == filesAfter(first) || now == filesAfter(second),
             qPrintable(QString::fromLatin1(now.join(" | "))));
}

// Another program replaced the scores after this one read them: its pair stands whole, and
// this write, made from what is no longer there, is dropped without a word.
void tst_DataFile::anotherProgramsWriteStands()
{
    const QList<Change> changes = changesOf(true);
    layOut(changes, false);
    const QByteArray theirs = changes[0].before + QByteArray("theirs");
    ScriptedRuntime rt;
    {
        DataFile scores(rt, nullptr, ScoresFile);
        DataFile names(rt, nullptr, NamesFile);
        scores.put(changes[0].position, changes[0].bytes);
        names.put(changes[1].position, changes[1].bytes);
        writeFile(QStringLiteral("theirs"), theirs);
        QVERIFY(::rename("theirs", "qimscores.dat") == 0);
        DataFile::closeBoth(scores, names);
    }
    QCOMPARE(rt.messages, QStringList());
    QCOMPARE(filesNow(changes), QList<QByteArray>({theirs, changes[1].before}));
    QCOMPARE(entries(), fileNames(changes));
}

// A game that finds the score pair missing makes each file empty as it opens it. Another game
// makes the pair between this one's look and its making of the names: the other's pair stands
// whole, its names not emptied.
void tst_DataFile::filesMadeMeanwhileAreNotEmptied()
{
    if (const QString why = cannotTrace(false); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QList<Change> changes = changesOf(true);
    // The names are made two seconds after the game found them missing.
    QStringList command = QStringList{QStringLiteral("strace"), QStringLiteral("-o"),
                                      QStringLiteral("/dev/null"), QStringLiteral("-P"), NamesFile,
                                      QStringLiteral("-e"), QStringLiteral("trace=openat"),
                                      QStringLiteral("-e"),
                                      QStringLiteral("inject=openat:delay_enter=2000000:when=1")}
                          + writer(changes, false);
    QProcess slow;
    slow.start(command.takeFirst(), command);
    // Made just before the names are looked for. Were the machine too slow for the other
    // program to come in time, the game would find the names made or make them first, and the
    // test would pass without showing anything.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ScoresFile), 20000);
    QTest::qWait(300);
    for (const Change &change : changes) {
        writeFile(QStringLiteral("theirs"), change.before);
        QVERIFY(::rename("theirs", QFile::encodeName(change.file).constData()) == 0);
    }
    QVERIFY(slow.waitForFinished(20000));
    QCOMPARE(slow.exitCode(), 0);
    QCOMPARE(filesNow(changes), filesBefore(changes));
    QCOMPARE(entries(), fileNames(changes));
}

// A record of a cut write names a file to write over, and a pipe now stands in its place: the
// start goes on, and leaves the pipe alone.
void tst_DataFile::startIsNotHeldUpByAPipe()
{
    const QList<Change> changes = changesOf(true);
    layOut(changes, false);
    QVERIFY(putRecord(inPlace(changes)));
    QVERIFY(QFile::remove(NamesFile));
    QCOMPARE(::mkfifo(QFile::encodeName(NamesFile).constData(), 0644), 0);

    QProcess start;
    start.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start")});
    const bool ended = start.waitForFinished(10000);
    if (!ended) {
        start.kill();
        start.waitForFinished();
    }
    QVERIFY2(ended, "the start waits on the pipe");
    QCOMPARE(start.exitCode(), 0);
    QCOMPARE(readFile(ScoresFile), changes[0].after());
    struct stat pipe = {};
    QCOMPARE(::lstat(QFile::encodeName(NamesFile).constData(), &pipe), 0);
    QVERIFY(S_ISFIFO(pipe.st_mode));
    QCOMPARE(entries(), fileNames(changes));
}

// In a folder with the sticky bit only its owner and a file's owner may remove the file. A
// record of a cut write that another player's start carries out but cannot remove would be
// carried out again over any later write: until its owner's start removes it, no game writes.
void tst_DataFile::stickyFolderKeepsACutWriteUntilItsOwnerStarts()
{
    if (::geteuid() != 0)
        QSKIP("only root can run the game as another user");
    const QList<Change> changes = changesOf(true);
    layOut(changes, true);
    QVERIFY(::chmod(".", 01775) == 0);
    QVERIFY(putRecord(inPlace(changes)));
    QVERIFY(::chown("vorlina.journal", FileOwner, Group) == 0);
    QList<Change> later = changes;
    later[0].bytes = scoreRows(7000);
    later[1].bytes = QByteArray("Later Name     ").repeated(10);

    QCOMPARE(run(program(Member, {QStringLiteral("--start")})).status, 0);
    QCOMPARE(filesNow(changes), filesAfter(changes));
    const Ended refused = run(writer(later, true));
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.errors.contains("Operation not permitted"), refused.errors.constData());
    QCOMPARE(filesNow(changes), filesAfter(changes));

    QCOMPARE(run(program(FileOwner, {QStringLiteral("--start")})).status, 0);
    QCOMPARE(entries(), fileNames(changes));
    QCOMPARE(filesNow(changes), filesAfter(changes));
    QCOMPARE(run(writer(later, true)).status, 0);
    QCOMPARE(filesNow(changes), filesAfter(later));
}

// Run as "--write FILE POSITION HEX [FILE POSITION HEX]", the test is a small program that
// writes those bytes into one data file, or two together, in its working directory through the
// real write path, and ends with status 1 on a failure. It says "write" on its output just
// before the write begins.
int writeFiles(const QStringList &arguments)
{
    ScriptedRuntime rt;
    std::vector<std::unique_ptr<DataFile>> files;
    for (qsizetype i = 0; i + 2 < arguments.size(); i += 3) {
        files.push_back(std::make_unique<DataFile>(rt, nullptr, arguments[i]));
        files.back()->put(arguments[i + 1].toLongLong(),
                          QByteArray::fromHex(arguments[i + 2].toLatin1()));
    }
    ::write(STDOUT_FILENO, "write\n", 6);
    if (files.size() == 2)
        DataFile::closeBoth(*files[0], *files[1]);
    else
        files[0]->close();
    for (const QString &message : std::as_const(rt.messages))
        std::fprintf(stderr, "%s\n", qPrintable(message));
    return rt.endStatus == 1 ? 1 : 0;
}

int main(int argc, char *argv[])
{
    // Run as "--start", it does what the game does first at start-up.
    if (argc == 2 && qstrcmp(argv[1], "--start") == 0) {
        DataFile::recover(DataFiles);
        return 0;
    }
    if (argc > 1 && qstrcmp(argv[1], "--write") == 0) {
        QStringList arguments;
        for (int i = 2; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return writeFiles(arguments);
    }
    QCoreApplication app(argc, argv);
    tst_DataFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datafile.moc"
