// Migrating a busy shop's Jet archive (large.mdb, from $BREVANO_SHARED or
// ../shared beside the checkout) into a new database, beside the reader's own
// floor: mdb-export of every table to CSV, the same file. Best of three runs
// of each and their ratio. Each migration runs in a process of its own, which
// reports its time and its peak resident memory: the small archive's and the
// large one's stay close, since rows stream and no table is held whole.
#include "legacy/jetmigration.h"
#include "legacy/jetreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace brevano;

namespace {

// The process's peak resident memory so far, in kB.
long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Processor time (user and system) of the process itself or of its ended
// children, in ms.
qint64 cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// The child's part: one migration, then "milliseconds processor-ms peak-kB"
// on stdout.
int migrateOnce(const QString &archive, const QString &target)
{
    const qint64 cpu = cpuMs(RUSAGE_SELF);
    QElapsedTimer t;
    t.start();
    const std::unique_ptr<legacy::JetReader> reader = legacy::makeJetReader();
    const legacy::MigrationReport report = legacy::migrateJetFile(*reader, archive, target);
    const qint64 ms = t.elapsed();
    if (report.outcome != legacy::MigrationReport::Outcome::Done) {
        std::fprintf(stderr, "%s", qPrintable(report.text()));
        return 1;
    }
    std::printf("%lld %lld %ld\n", ms, cpuMs(RUSAGE_SELF) - cpu, peakKb());
    return 0;
}

struct Migration {
    qint64 ms = -1;
    qint64 cpuMs = -1;
    long peakKb = -1;
};

Migration migrateInChild(const QString &archive, const QString &folder)
{
    const QString target = QDir(folder).filePath(QStringLiteral("nuovo.db"));
    QFile::remove(target);
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--migra"), archive, target});
    Migration m;
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::printf("migrazione non riuscita: %s\n", p.readAllStandardError().constData());
        return m;
    }
    const QList<QByteArray> figures = p.readAllStandardOutput().trimmed().split(' ');
    m.ms = figures.value(0).toLongLong();
    m.cpuMs = figures.value(1).toLongLong();
    m.peakKb = figures.value(2).toLong();
    return m;
}

// mdb-export of every table to its CSV file; the time, the processor time of
// the exports, and the largest resident memory of one export (kB).
qint64 exportFloor(const QString &archive, const QString &folder, qint64 *cpu, long *peak)
{
    const qint64 before = cpuMs(RUSAGE_CHILDREN);
    QElapsedTimer t;
    t.start();
    QProcess list;
    list.start(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), archive});
    if (!list.waitForFinished() || list.exitCode() != 0)
        return -1;
    const QStringList tables = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &table : tables) {
        QProcess p;
        p.setStandardOutputFile(QDir(folder).filePath(table + QStringLiteral(".csv")));
        p.start(QStringLiteral("mdb-export"), {archive, table});
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            return -1;
    }
    const qint64 ms = t.elapsed();
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    *peak = usage.ru_maxrss;
    *cpu = cpuMs(RUSAGE_CHILDREN) - before;
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--migra"))
        return migrateOnce(args.at(2), args.at(3));

    const QString shared = qEnvironmentVariableIsSet("BREVANO_SHARED")
                               ? qEnvironmentVariable("BREVANO_SHARED")
                               : QStringLiteral(BREVANO_SOURCE_DIR "/../shared");
    const QString large = QDir(shared).filePath(QStringLiteral("fixtures/legacy/large.mdb"));
    if (!QFileInfo::exists(large)) {
        std::printf("Migrazione di large.mdb: saltata, %s non esiste (BREVANO_SHARED indica la cartella shared)\n",
                    qPrintable(QDir::toNativeSeparators(large)));
        return 0;
    }
    QTemporaryDir dir;
    long exportPeak = 0;
    qint64 floor = -1;
    qint64 floorCpu = -1;
    Migration best;
    qint64 bestCpu = -1;
    for (int run = 0; run < 3; ++run) {
        long peak = 0;
        qint64 cpu = 0;
        const qint64 ms = exportFloor(large, dir.path(), &cpu, &peak);
        if (ms < 0) {
            std::printf("mdb-export non riuscito: misura saltata\n");
            return 1;
        }
        floor = floor < 0 ? ms : std::min(floor, ms);
        floorCpu = floorCpu < 0 ? cpu : std::min(floorCpu, cpu);
        exportPeak = std::max(exportPeak, peak);
        const Migration m = migrateInChild(large, dir.path());
        if (m.ms < 0)
            return 1;
        if (best.ms < 0 || m.ms < best.ms)
            best = m;
        bestCpu = bestCpu < 0 ? m.cpuMs : std::min(bestCpu, m.cpuMs);
    }
    const Migration small =
        migrateInChild(QStringLiteral(BREVANO_SOURCE_DIR "/tests/data/legacy/small.mdb"), dir.path());
    std::printf("Migrazione di large.mdb (%lld kB): %lld ms; mdb-export di ogni tabella in CSV: %lld ms; "
                "rapporto %.2f (obiettivo <= 2)\n",
                QFileInfo(large).size() / 1024, best.ms, floor, double(best.ms) / double(std::max<qint64>(1, floor)));
    std::printf("Tempo di processore: migrazione %lld ms, mdb-export %lld ms; rapporto %.2f\n", bestCpu, floorCpu,
                double(bestCpu) / double(std::max<qint64>(1, floorCpu)));
    std::printf("Memoria di picco del processo: migrazione di large.mdb %ld kB, di small.mdb %ld kB; "
                "mdb-export %ld kB\n",
                best.peakKb, small.peakKb, exportPeak);
    return 0;
}
