// kestrel-tool check on many maps with large palettes, run under a CPU
// affinity: it starts no more workers than the cores it may use, and it
// holds no more large maps at once than its memory budget allows. The
// peak memory of each run is the largest resident size its process had.
#include "Map.h"
#include "MapFile.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace kestrel;

namespace {

// Runs check with the given CPUs allowed and memory budget (MiB, 0 for
// the default); returns the process's peak resident size in KiB, -1 when
// it did not end normally with 0.
long PeakOfCheck(const QStringList& files, int cpus, int budgetMiB) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (budgetMiB > 0)
        env.insert(QStringLiteral("KESTREL_CHECK_MEMORY_MIB"), QString::number(budgetMiB));
    process.setProcessEnvironment(env);
    process.setChildProcessModifier([cpus] {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int i = 0; i < cpus; ++i)
            CPU_SET(size_t(i), &set);
        sched_setaffinity(0, sizeof set, &set);
    });
    process.start(QStringLiteral(KESTREL_TOOL_PATH), QStringList{QStringLiteral("check")} + files);
    if (!process.waitForStarted())
        return -1;
    // Reaped here rather than by QProcess, for its own resource use.
    const pid_t pid = pid_t(process.processId());
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    process.waitForFinished(1000);
    return usage.ru_maxrss;
}

} // namespace

class TstToolCheckMemory : public QObject {
    Q_OBJECT
private slots:
    void heavyMapsAreNotDecodedAllAtOnce();
};

void TstToolCheckMemory::heavyMapsAreNotDecodedAllAtOnce() {
#if defined(__SANITIZE_ADDRESS__)
    // Its quarantine keeps what was freed: the peaks tell nothing then.
    QSKIP("the tool's peak memory under AddressSanitizer is the sanitizer's");
#endif
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 4 ||
        !CPU_ISSET(0, &allowed) || !CPU_ISSET(3, &allowed))
        QSKIP("needs CPUs 0 to 3");
    QTemporaryDir dir;
    // Each palette decodes to 8 MiB of pixels and a 6 MiB BMP file, yet
    // its chunk is small: a plain picture compresses well.
    QImage picture(2048, 1024, QImage::Format_RGB32);
    picture.fill(QColor(90, 60, 30));
    TMap map;
    map.Resize(12, 8);
    map.FillBorder(182);
    map.SetBrick(3, 6, 34);
    map.SetPalette(picture);
    QStringList files{dir.filePath(QStringLiteral("heavy0.mapa"))};
    SaveMapFile(map, files.first());
    for (int i = 1; i < 6; ++i) {
        files << dir.filePath(QStringLiteral("heavy%1.mapa").arg(i));
        QVERIFY(QFile::copy(files.first(), files.last()));
    }
    // One core, or a budget of one map at a time, against four cores
    // with room for all of them.
    const long oneCore = PeakOfCheck(files, 1, 0);
    const long smallBudget = PeakOfCheck(files, 4, 16);
    const long fourCores = PeakOfCheck(files, 4, 0);
    QVERIFY(oneCore > 0 && smallBudget > 0 && fourCores > 0);
    const QByteArray peaks = QStringLiteral("peaks (KiB): one core %1, small budget %2, four "
                                            "cores %3")
                                 .arg(oneCore)
                                 .arg(smallBudget)
                                 .arg(fourCores)
                                 .toUtf8();
    qInfo("%s", peaks.constData());
    // A map holds 14 MiB at its peak: four at once hold far more than one.
    QVERIFY2(fourCores > oneCore + 24 * 1024, peaks.constData());
    QVERIFY2(smallBudget < oneCore + 12 * 1024, peaks.constData());
}

QTEST_GUILESS_MAIN(TstToolCheckMemory)
#include "tst_ToolCheckMemory.moc"
