// SPDX-License-Identifier: GPL-3.0-or-later
// skelvo-check under a limit on the threads its user may run (RLIMIT_NPROC, as `prlimit --nproc`
// or a container's process limit sets it): the decode threads that cannot be started leave fewer
// threads to decode the same photos, nothing waits for a thread that never ran (Qt's thread pool
// loses the work of one that cannot start), and the load ends with every photo held. The photos
// are those Qt scales or converts on its thread pool when asked to: BMP and GIF pictures larger
// than twice the held size, grey and 16-bit PNGs. And skelvo itself, which loads on a thread of
// its own, starts without it.
//
// The kernel does not apply the limit to root, so a test run as root starts the program as a user
// of its own, unused on the machine; run as anyone else it is started as that user, its limit
// counted from the threads that user runs already.

#include "CatalogueFixture.h"
#include "PictureSamples.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QTest>

#ifndef Q_OS_WIN
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

constexpr int Photos = 16;

#ifndef Q_OS_WIN
QByteArray encoded(const QImage& image, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, format).write(image))
        qFatal("cannot encode a test picture");
    return buffer.data();
}

// A user no process runs as, for a test run as root.
constexpr uid_t TestUser = 58213;

// The threads of every process whose real user is that one, as /proc shows them now.
int threadsOfUser(uid_t user)
{
    int threads = 0;
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& process : processes) {
        QFile status(QStringLiteral("/proc/%1/status").arg(process));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        bool ours = false;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Uid:"))
                ours = line.mid(4).simplified().split(' ').value(0).toUInt() == user;
            else if (ours && line.startsWith("Threads:"))
                threads += line.mid(8).trimmed().toInt();
        }
    }
    return threads;
}
#endif

} // namespace

class TestThreadLimit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void loadEndsWithEveryPhoto_data();
    void loadEndsWithEveryPhoto();
    void programStartsWithoutThreads();

private:
    CatalogueFixture m_catalogue;
};

void TestThreadLimit::initTestCase()
{
#ifdef Q_OS_WIN
    QSKIP("the limit is a POSIX resource limit (RLIMIT_NPROC), which Windows does not have");
#else
    m_catalogue.writeConfiguration(
        {"Garden shed", "GS", "", "Door blown in", "70, 60, 85", "", "===="});
    QImage grey(1000, 800, QImage::Format_Grayscale8);
    grey.fill(90);
    QImage mono(2000, 1500, QImage::Format_Mono);
    mono.fill(1);
    for (int photo = 0; photo < Photos; ++photo) {
        const QString name =
            QStringLiteral("Examples/GS_01_%1.jpg").arg(photo, 2, 10, QLatin1Char('0'));
        switch (photo % 4) {
        case 0:
            m_catalogue.writeFile(name, gifOfFrame(QSize(4000, 3000), QRect(0, 0, 400, 300)));
            break;
        case 1:
            m_catalogue.writeFile(name, encoded(grey, "png"));
            break;
        case 2:
            m_catalogue.writeFile(
                name,
                encoded(grey.convertToFormat(QImage::Format_RGBA64).copy(0, 0, 700, 400), "png"));
            break;
        default:
            m_catalogue.writeFile(name, encoded(mono, "bmp"));
            break;
        }
    }
    // Open to the test's own user.
    for (const QString& folder : {m_catalogue.folder(), m_catalogue.examplesFolder()})
        QVERIFY(QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther |
                                                  QFile::ExeOther | QFile::ReadGroup |
                                                  QFile::ExeGroup));
#endif
}

void TestThreadLimit::loadEndsWithEveryPhoto_data()
{
    QTest::addColumn<int>("threads"); // beside the program's main thread

    QTest::newRow("no other thread") << 0;
    QTest::newRow("three others") << 3;
}

#ifndef Q_OS_WIN
// Starts program with arguments as the test's user (a user of its own when run as root) with
// room for threads threads beside its main one; why not, if it cannot be.
QString startLimited(QProcess& process, const QString& program, const QStringList& arguments,
                     int threads, QProcessEnvironment environment)
{
    const bool root = ::geteuid() == 0;
    if (root && threadsOfUser(TestUser) != 0)
        return QStringLiteral("the test's own user runs processes on this machine");
    const uid_t user = root ? TestUser : ::getuid();
    const auto limit = rlim_t(threadsOfUser(user) + 1 + threads);
    // LeakSanitizer's check at exit needs a thread of its own.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([root, limit] {
        const rlimit threadLimit{limit, limit};
        if (::setrlimit(RLIMIT_NPROC, &threadLimit) != 0)
            ::_exit(125);
        if (root &&
            (::setgroups(0, nullptr) != 0 || ::setgid(TestUser) != 0 || ::setuid(TestUser) != 0))
            ::_exit(125);
    });
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return root ? QStringLiteral("%1 cannot be started as another user here (its folder is "
                                     "not open to others)")
                          .arg(program)
                    : QStringLiteral("%1 cannot be started under the limit").arg(program);
    return QString();
}
#endif

void TestThreadLimit::loadEndsWithEveryPhoto()
{
#ifndef Q_OS_WIN
    QFETCH(int, threads);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SKELVO_DECODE_THREADS"), QStringLiteral("16"));
    if (const QString why = startLimited(process, QStringLiteral(SKELVO_CHECK),
                                         {m_catalogue.folder()}, threads, environment);
        !why.isEmpty())
        QSKIP(qPrintable(why));
    const bool ended = process.waitForFinished(60000);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString failure = out + QString::fromUtf8(process.readAllStandardError());
    if (process.exitCode() == 125)
        QSKIP("the limit or the test's user cannot be set here");

    QVERIFY2(ended, qPrintable(QStringLiteral("the load did not end\n") + failure));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, qPrintable(failure));
    QVERIFY2(out.contains(QStringLiteral("Catalogue: 1 indicator, 1 degree of damage, %1 example "
                                         "photos, 0 overview photos\n")
                              .arg(Photos)),
             qPrintable(failure));
#endif
}

// Without a thread for its load, skelvo reads the catalogue on its GUI thread and shows its window:
// it keeps running until it is ended, instead of aborting as the thread cannot be made.
void TestThreadLimit::programStartsWithoutThreads()
{
#ifndef Q_OS_WIN
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    process.setWorkingDirectory(m_catalogue.folder());
    if (const QString why = startLimited(process, QStringLiteral(SKELVO), {}, 0, environment);
        !why.isEmpty())
        QSKIP(qPrintable(why));
    const bool ended = process.waitForFinished(5000);
    const QString printed = QString::fromUtf8(process.readAllStandardError());
    if (ended && process.exitCode() == 125)
        QSKIP("the limit or the test's user cannot be set here");
    QVERIFY2(
        !ended,
        qPrintable(
            QStringLiteral("skelvo ended (status %1): %2").arg(process.exitCode()).arg(printed)));
    process.kill();
    process.waitForFinished();
#endif
}

QTEST_GUILESS_MAIN(TestThreadLimit)
#include "tst_thread_limit.moc"
