// kestrel-tool inside git, end to end: a temporary repository set up as the
// README shows (textconv for diffs, the merge driver for merges), then the
// lines `git diff` shows, a clean merge of two branches and a conflicting
// one that fails naming the cell.
#include "EditedMapFile.h"
#include "MapFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kestrel;
using namespace kestrel::fixture;

namespace {

// The exit code stays -1 and Out empty when git could not be started, crashed or ran out of time,
// so a check for 0 fails then.
struct TGitRun {
    int ExitCode = -1;
    QString Out; // standard output and error together
};

// A repository of its own, with no configuration from the user or the
// system, in which *.mapa files diff and merge through kestrel-tool.
class TRepository {
public:
    // The order matters: init creates the repository whose own configuration the later calls write
    // to. The branch name is given, so that the tests can check out main whatever git's default
    // is. Commits need a user name and address, and Git() hides those of the user.
    TRepository() {
        Git({"init", "-q", "-b", "main"});
        Git({"config", "user.name", "Kestrel Test"});
        Git({"config", "user.email", "test@example.invalid"});
        const QString tool = QStringLiteral(KESTREL_TOOL_PATH);
        // Git appends the name of the file to this command and diffs what it prints.
        Git({"config", "diff.mapa.textconv", tool + QStringLiteral(" dump --text")});
        Git({"config", "merge.mapa.name", "QZR maps"});
        // Git fills in the base, our and their version. The result goes over %A, where git looks
        // for it, and a failing exit code tells git that there is a conflict.
        Git({"config", "merge.mapa.driver", tool + QStringLiteral(" merge %O %A %B -o %A")});
        // Ties *.mapa files to the two drivers configured above. The first Commit adds this file
        // along with the map.
        QFile attributes(Path(QStringLiteral(".gitattributes")));
        if (attributes.open(QIODevice::WriteOnly))
            attributes.write("*.mapa diff=mapa merge=mapa\n");
    }

    QString Path(const QString& name) const { return FDir.filePath(name); }

    // Runs git in the repository and waits for its end. It is const because it changes only the
    // directory on disk, not this object.
    TGitRun Git(const QStringList& args) const {
        QProcess git;
        git.setWorkingDirectory(FDir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These settings keep the configuration of the machine and the user out, and the C locale
        // keeps git's messages in English, which the search for CONFLICT relies on.
        env.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        env.insert(QStringLiteral("GIT_CONFIG_GLOBAL"), QStringLiteral("/dev/null"));
        env.insert(QStringLiteral("HOME"), FDir.path());
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        git.setProcessEnvironment(env);
        // One stream for both outputs, so messages of the merge driver are found in Out whichever
        // stream they were written to.
        git.setProcessChannelMode(QProcess::MergedChannels);
        git.start(QStringLiteral("git"), args);
        TGitRun run;
        if (git.waitForFinished(60000) && git.exitStatus() == QProcess::NormalExit) {
            run.ExitCode = git.exitCode();
            run.Out = QString::fromUtf8(git.readAll());
        }
        return run;
    }

    // Saves the base with the edit as level.mapa.
    void Write(TEdit edit) const { SaveEditedMap(Path(QStringLiteral("level.mapa")), edit); }

    // Stages everything and commits; a failed add stops it. Git also refuses a commit without
    // changes, so the map must differ from the last commit.
    bool Commit(const QString& message) const {
        return Git({"add", "-A"}).ExitCode == 0 &&
               Git({"commit", "-q", "-m", message}).ExitCode == 0;
    }

private:
    // The repository lives and dies with this object.
    QTemporaryDir FDir;
};

// The lines `git diff -U0` removes and adds, without its file headers.
void ChangedLines(const QString& diff, QStringList& removed, QStringList& added) {
    for (const QString& line : diff.split(QLatin1Char('\n'))) {
        // Has to come before the test for a single sign, or "--- a/level.mapa" would count as a
        // removed line. Lines of the dump start with a word, so none is mistaken for a header.
        if (line.startsWith(QLatin1String("---")) || line.startsWith(QLatin1String("+++")))
            continue;
        if (line.startsWith(QLatin1Char('-')))
            removed << line.mid(1);
        else if (line.startsWith(QLatin1Char('+')))
            added << line.mid(1);
    }
}

} // namespace

// Each test builds a TRepository of its own, so the tests share nothing and do not depend on their
// order.
class tst_ToolGit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void diff_showsTheChangedRowAndTheAddedObject();
    void merge_ofEditsOnTwoBranchesIsClean();
    void merge_ofOneCellChangedTwiceFailsNamingTheCell();
};

void tst_ToolGit::initTestCase() {
    // A skip here skips all the tests of the class.
    if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty())
        QSKIP("git is not installed");
}

void tst_ToolGit::diff_showsTheChangedRowAndTheAddedObject() {
    const TRepository repo;
    repo.Write(nullptr);
    QVERIFY(repo.Commit(QStringLiteral("base")));
    // Left uncommitted: the diff below compares the working file with the committed one.
    repo.Write([](TMap& m) {
        m.SetBrick(4, 4, 9);
        Add(m, okTrigger, 1, 4);
        m.SortObjects();
    });
    // Without colour codes the sign is the first character of a line, as ChangedLines expects.
    const TGitRun diff = repo.Git({"diff", "--no-color", "-U0", "level.mapa"});
    QCOMPARE(diff.ExitCode, 0);
    QStringList removed, added;
    ChangedLines(diff.Out, removed, added);
    QCOMPARE(removed,
             QStringList({"objects: 3", "row 4: 182   0   0   0   0   0   0   0   0 182"}));
    // The lines come in the order of the dump: the count, the row, then the object.
    QCOMPARE(added, QStringList({"objects: 4", "row 4: 182   0   0   0   9   0   0   0   0 182",
                                 "object: TRIGGER at (1,4), words 2 2 10 0 0 0 0 0"}));
}

void tst_ToolGit::merge_ofEditsOnTwoBranchesIsClean() {
    const TRepository repo;
    repo.Write(nullptr);
    QVERIFY(repo.Commit(QStringLiteral("base")));
    QCOMPARE(repo.Git({"checkout", "-q", "-b", "left"}).ExitCode, 0);
    repo.Write([](TMap& m) {
        m.SetBrick(3, 3, 54);
        LocationAt(m, 1, 1)->SetText(QStringLiteral("left"));
    });
    QVERIFY(repo.Commit(QStringLiteral("left")));
    QCOMPARE(repo.Git({"checkout", "-q", "main"}).ExitCode, 0);
    // Write starts from the base again, so main has these two edits and none of the left branch.
    repo.Write([](TMap& m) {
        m.SetBrick(6, 5, 55);
        ObjectAt(m, okDoor, 5, 3)->SetProp(propLength, 3);
    });
    // Now both branches have changed the file since the base. With a commit on one side only, git
    // would fast-forward and not call the driver.
    QVERIFY(repo.Commit(QStringLiteral("main")));

    const TGitRun merge = repo.Git({"merge", "--no-edit", "left"});
    QVERIFY2(merge.ExitCode == 0, qPrintable(merge.Out));
    QVERIFY(!merge.Out.contains(QLatin1String("CONFLICT")));
    TMap merged;
    QCOMPARE(LoadMapFile(merged, repo.Path(QStringLiteral("level.mapa"))), 0);
    QCOMPARE(merged.GetBrick(3, 3), uint8_t(54));
    QCOMPARE(merged.GetBrick(6, 5), uint8_t(55));
    QCOMPARE(ObjectAt(merged, okDoor, 5, 3)->GetProp(propLength), 3);
    QCOMPARE(LocationAt(merged, 1, 1)->Text(), QStringLiteral("left"));
    // An empty status means that the merge was committed and left no stray files behind.
    QCOMPARE(repo.Git({"status", "--porcelain"}).Out, QString());
}

void tst_ToolGit::merge_ofOneCellChangedTwiceFailsNamingTheCell() {
    const TRepository repo;
    repo.Write(nullptr);
    QVERIFY(repo.Commit(QStringLiteral("base")));
    QCOMPARE(repo.Git({"checkout", "-q", "-b", "theirs"}).ExitCode, 0);
    // The brick at (3,3) is changed on both branches, the one at (7,2) only on this one.
    repo.Write([](TMap& m) {
        m.SetBrick(3, 3, 60);
        m.SetBrick(7, 2, 61);
    });
    QVERIFY(repo.Commit(QStringLiteral("theirs")));
    QCOMPARE(repo.Git({"checkout", "-q", "main"}).ExitCode, 0);
    repo.Write([](TMap& m) { m.SetBrick(3, 3, 54); });
    QVERIFY(repo.Commit(QStringLiteral("ours")));

    // Main is checked out, so its 54 is "ours" and the merged branch's 60 is "theirs".
    const TGitRun merge = repo.Git({"merge", "--no-edit", "theirs"});
    QVERIFY(merge.ExitCode != 0);
    QVERIFY2(merge.Out.contains(QLatin1String("conflict: brick (3,3): base 0, ours 54, theirs 60")),
             qPrintable(merge.Out));
    // The line above comes from the tool, this word from git, which shows that the driver's
    // failure reached it.
    QVERIFY(merge.Out.contains(QLatin1String("CONFLICT")));
    // UU marks a file changed on both sides and still unmerged.
    QVERIFY(repo.Git({"status", "--porcelain"}).Out.startsWith(QLatin1String("UU level.mapa")));
    // The file holds ours at the conflict and their other change.
    TMap merged;
    // Even after a conflict the file loads as a map; no conflict markers are written into it.
    QCOMPARE(LoadMapFile(merged, repo.Path(QStringLiteral("level.mapa"))), 0);
    QCOMPARE(merged.GetBrick(3, 3), uint8_t(54));
    QCOMPARE(merged.GetBrick(7, 2), uint8_t(61));
}

QTEST_GUILESS_MAIN(tst_ToolGit)
#include "tst_ToolGit.moc"
