// SPDX-License-Identifier: GPL-3.0-or-later
// The memory a load may use under a control group's limit: cgroup v2's memory.max and v1's
// memory.limit_in_bytes of the process's group and those above it, read from stand-in /proc and
// /sys/fs/cgroup folders made in the test.

#include "CgroupMemory.h"
#include "LoadMemory.h"

#include <QtTest>

#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

namespace {

using Files = QList<QPair<QString, QByteArray>>;

constexpr qint64 Mebibyte = 1024 * 1024;

// Files under a temporary folder that stands for the root: proc/... and cgroup/...
class SystemFixture {
public:
    explicit SystemFixture(const Files& files)
    {
        for (const auto& [path, content] : files) {
            const QString full = m_root.filePath(path);
            QDir().mkpath(QFileInfo(full).path());
            QFile file(full);
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
                qFatal("cannot write %s", qPrintable(full));
        }
    }
    SystemFolders folders() const
    {
        return {m_root.filePath(QStringLiteral("proc")), m_root.filePath(QStringLiteral("cgroup"))};
    }

private:
    QTemporaryDir m_root;
};

bool processLimited()
{
#ifdef Q_OS_WIN
    return true;
#else
    rlimit addressSpace{}, data{};
    return getrlimit(RLIMIT_AS, &addressSpace) != 0 || getrlimit(RLIMIT_DATA, &data) != 0 ||
           addressSpace.rlim_cur != RLIM_INFINITY || data.rlim_cur != RLIM_INFINITY;
#endif
}

} // namespace

class TestLoadMemory : public QObject {
    Q_OBJECT

private slots:
    void cgroupLimit_data();
    void cgroupLimit();
    void budgetTakesTheLowerLimit_data();
    void budgetTakesTheLowerLimit();
};

void TestLoadMemory::cgroupLimit_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<qint64>("limit"); // -1: none

    const QByteArray v2Group("0::/user.slice/app.scope\n");
    QTest::newRow("v2, the group's own") << Files{
        {"proc/self/cgroup", v2Group},
        {"cgroup/user.slice/app.scope/memory.max", "1073741824\n"},
        {"cgroup/user.slice/memory.max", "max\n"},
    } << qint64(1024) * Mebibyte;
    QTest::newRow("v2, max: none") << Files{
        {"proc/self/cgroup", v2Group},
        {"cgroup/user.slice/app.scope/memory.max", "max\n"},
    } << qint64(-1);
    // A group above is a limit on everything under it.
    QTest::newRow("v2, a lower one above") << Files{
        {"proc/self/cgroup", v2Group},
        {"cgroup/user.slice/app.scope/memory.max", "4294967296\n"},
        {"cgroup/user.slice/memory.max", "2147483648\n"},
    } << qint64(2048) * Mebibyte;
    // Both hierarchies, v2 at unified/.
    QTest::newRow("v1 beside v2") << Files{
        {"proc/self/cgroup", "4:memory:/docker/abc\n1:cpu,cpuacct:/docker/abc\n0::/docker/abc\n"},
        {"cgroup/memory/docker/abc/memory.limit_in_bytes", "536870912\n"},
        {"cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
        {"cgroup/unified/docker/abc/memory.max", "max\n"},
    } << qint64(512) * Mebibyte;
    // A container sees its own group at the root of the mount, whatever /proc says its path is.
    QTest::newRow("v1, the container's group at the root") << Files{
        {"proc/self/cgroup", "4:memory:/docker/abc\n"},
        {"cgroup/memory/memory.limit_in_bytes", "805306368\n"},
    } << qint64(768) * Mebibyte;
    QTest::newRow("v1, no limit") << Files{
        {"proc/self/cgroup", "4:memory:/\n"},
        {"cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
    } << qint64(9223372036854771712);
    QTest::newRow("no cgroups") << Files{} << qint64(-1);
    QTest::newRow("unreadable limit") << Files{
        {"proc/self/cgroup", v2Group},
        {"cgroup/user.slice/app.scope/memory.max", "lots\n"},
    } << qint64(-1);
    // Never a file outside the mount.
    QTest::newRow("a path that climbs out") << Files{
        {"proc/self/cgroup", "0::/../outside\n"},
        {"outside/memory.max", "1048576\n"},
    } << qint64(-1);
}

void TestLoadMemory::cgroupLimit()
{
    QFETCH(Files, files);
    QFETCH(qint64, limit);

    const SystemFixture system(files);
    const std::optional<qint64> read = cgroupMemoryLimit(system.folders());

    QCOMPARE(read.value_or(-1), limit);
}

void TestLoadMemory::budgetTakesTheLowerLimit_data()
{
    QTest::addColumn<QByteArray>("memoryMax");
    QTest::addColumn<bool>("limited");

    QTest::newRow("256 MB") << QByteArray("268435456\n") << true;
    QTest::newRow("max") << QByteArray("max\n") << false;
    // Far above any machine's memory: the machine's is the lower.
    QTest::newRow("a petabyte") << QByteArray("1125899906842624\n") << false;
}

void TestLoadMemory::budgetTakesTheLowerLimit()
{
    QFETCH(QByteArray, memoryMax);
    QFETCH(bool, limited);
#ifdef Q_OS_WIN
    QSKIP("control groups are Linux's");
#endif
    if (processLimited())
        QSKIP("the process has an address-space or data limit, which would be the lower");

    const SystemFixture none({});
    const LoadMemory machine = LoadMemory::ofThisProcess(none.folders());
    const SystemFixture system(
        {{"proc/self/cgroup", "0::/app.scope\n"}, {"cgroup/app.scope/memory.max", memoryMax}});
    const LoadMemory memory = LoadMemory::ofThisProcess(system.folders());

    QVERIFY(machine.available > 256 * Mebibyte);
    QCOMPARE(memory.available, limited ? 256 * Mebibyte : machine.available);
    QCOMPARE(memory.decodeBytes, memory.available / 4);
    QCOMPARE(memory.heldBytes, memory.available / 2);
    // Resident memory, as the machine's: not every reservation of address space counts.
    QVERIFY(!memory.processLimited);
}

QTEST_GUILESS_MAIN(TestLoadMemory)
#include "tst_loadmemory.moc"
