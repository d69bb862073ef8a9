// Holds the manual pages against what the programs themselves print with
// --help and --version: every command, option, argument, exit code and
// environment variable in one is in the other, so neither can drift.
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

namespace {

// ExitCode stays -1 and both texts stay empty when the program did not start, crashed or ran too
// long, so a test that expects exit code 0 fails.
struct TProgramRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

TProgramRun RunProgram(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    TProgramRun run;
    // waitForFinished is false for a program that never started as well as for one still running
    // after a minute. A crash ends the wait too, so exitStatus must tell it apart.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString ProgramPath(const QString& name) {
    return name == QLatin1String("kestrel") ? QStringLiteral(KESTREL_EDITOR_PATH)
                                            : QStringLiteral(KESTREL_TOOL_PATH);
}

// The args go before --help, so {"info"} asks for that command's help. A failed run gives a
// warning and returns what text there is, perhaps none.
QString Help(const QString& name, const QStringList& args = {}) {
    const TProgramRun run = RunProgram(ProgramPath(name), args + QStringList{"--help"});
    if (run.ExitCode != 0)
        qWarning("%s --help exited with %d", qPrintable(name), run.ExitCode);
    return run.Out;
}

// The lines of one section of a --help text ("Options:", "Commands:"),
// up to the next blank line.
QStringList HelpSection(const QString& help, const QString& title) {
    const QStringList lines = help.split(QLatin1Char('\n'));
    // The title must be a whole line. A missing one gives -1, and without start >= 0 in the loop
    // the section would then begin at the first line of the help.
    const qsizetype start = lines.indexOf(title);
    QStringList section;
    for (qsizetype i = start + 1; start >= 0 && i < lines.size() && !lines[i].isEmpty(); ++i)
        section << lines[i];
    return section;
}

// Option names of a tag or help line: "--output" and "-o".
QSet<QString> OptionNames(const QString& text) {
    // A name must start the text or follow a blank or comma, so the hyphen in "kestrel-tool"
    // starts none. "-o, --output FILE" gives "-o" and "--output".
    static const QRegularExpression option(QStringLiteral("(?:^|[\\s,])(--?[a-z][a-z-]*)"));
    QSet<QString> names;
    for (const QRegularExpressionMatch& m : option.globalMatch(text))
        names << m.captured(1);
    return names;
}

QSet<QString> HelpOptions(const QString& help) {
    QSet<QString> names;
    for (const QString& line : HelpSection(help, QStringLiteral("Options:")))
        if (line.startsWith(QLatin1String("  -")))
            names += OptionNames(line.section(QStringLiteral("  "), 1, 1));
    return names;
}

// The leading words of the lines of a section: commands, variables.
QSet<QString> HelpNames(const QString& help, const QString& title) {
    // A deeper indented line has a third space where the name must start, so it adds nothing.
    static const QRegularExpression name(QStringLiteral("^  ([A-Za-z_][A-Za-z0-9_-]*)"));
    QSet<QString> names;
    for (const QString& line : HelpSection(help, title)) {
        const QRegularExpressionMatch m = name.match(line);
        if (m.hasMatch())
            names << m.captured(1);
    }
    return names;
}

// "Exit codes: 0 success, 1 wrong usage, ..." up to the blank line.
QSet<QString> HelpExitCodes(const QString& help) {
    const qsizetype start = help.indexOf(QLatin1String("Exit codes:"));
    if (start < 0)
        return {};
    const qsizetype end = help.indexOf(QLatin1String("\n\n"), start);
    const QString paragraph = help.mid(start, end < 0 ? -1 : end - start);
    // A number must follow a colon or comma and have a blank after it: "Exit codes: 0 success, 1
    // wrong usage" gives "0" and "1", while a number inside a description is passed over.
    static const QRegularExpression code(QStringLiteral("(?:^|[:,])\\s*(\\d+)\\s"));
    QSet<QString> codes;
    for (const QRegularExpressionMatch& m : code.globalMatch(paragraph))
        codes << m.captured(1);
    return codes;
}

// A manual page read into its sections; roff markup taken out of the text.
struct TManual {
    QString Version;                       // from the .TH line
    QMap<QString, QStringList> Tags;       // section -> the lines after .TP
    QMap<QString, QString> Text;           // section -> its plain text
    QMap<QString, QString> CommandHeaders; // command -> its .SS line
    QMap<QString, QStringList> CommandTags;
};

// A macro line loses its macro name and quotes, so .SH "EXIT STATUS" becomes EXIT STATUS; a text
// line keeps its quotes.
QString PlainRoff(QString line) {
    static const QRegularExpression font(QStringLiteral("\\\\f[BIRP]"));
    static const QRegularExpression macro(QStringLiteral("^\\.[A-Z]+\\s?"));
    // Font changes and \- are handled before \e becomes a backslash. The other way round, an
    // escaped backslash followed by fB or a hyphen would be taken for markup.
    line.remove(font);
    line.replace(QLatin1String("\\-"), QLatin1String("-"));
    line.replace(QLatin1String("\\e"), QLatin1String("\\"));
    line.remove(QLatin1String("\\&"));
    if (line.startsWith(QLatin1Char('.')))
        line.remove(macro).remove(QLatin1Char('"'));
    return line;
}

// Keeps the current section, the current command and tagNext as its state from line to line. A
// page that cannot be opened leaves version, tags and headers empty, which the comparisons then
// reject.
TManual ReadManual(const QString& name) {
    QFile file(QStringLiteral(KESTREL_MAN_DIR "/") + name + QStringLiteral(".1"));
    if (!file.open(QIODevice::ReadOnly))
        qWarning("cannot read the manual of %s", qPrintable(name));
    TManual manual;
    QString section;
    QString command;
    bool tagNext = false;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Roff comments are skipped before any state changes, so one between .TP and its tag does
        // not use up tagNext.
        if (raw.startsWith(QLatin1String(".\\\"")))
            continue;
        const QString line = PlainRoff(raw);
        if (raw.startsWith(QLatin1String(".TH "))) {
            // With the macro name and quotes gone, .TH KESTREL 1 DATE "kestrel 1.2" has "1.2" as
            // its fifth word, so the date must have no spaces. A shorter line gives an empty
            // version.
            manual.Version = line.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(4);
        } else if (raw.startsWith(QLatin1String(".SH "))) {
            section = line.trimmed();
            // Without this, tags of the sections after COMMANDS would be added to the last
            // command.
            command.clear();
        } else if (raw.startsWith(QLatin1String(".SS ")) && section == QLatin1String("COMMANDS")) {
            command = line.trimmed().section(QLatin1Char(' '), 0, 0);
            manual.CommandHeaders[command] = line.trimmed();
        } else if (raw == QLatin1String(".TP")) {
            // The continue skips the reset below, so the flag is still set when the tag line is
            // read.
            tagNext = true;
            continue;
        } else if (tagNext) {
            manual.Tags[section] << line.trimmed();
            if (!command.isEmpty())
                manual.CommandTags[command] << line.trimmed();
        }
        tagNext = false;
        manual.Text[section] += line + QLatin1Char('\n');
    }
    return manual;
}

QSet<QString> TagOptions(const QStringList& tags) {
    QSet<QString> names;
    for (const QString& tag : tags)
        names += OptionNames(tag);
    return names;
}

// Both ways: what one has and the other lacks, as a failure message.
QString Differences(const QSet<QString>& help, const QSet<QString>& manual) {
    // An empty result means equal sets. {a, b} against {b, c} gives "not in the manual: a not in
    // --help: c".
    QStringList missing = (help - manual).values();
    QStringList extra = (manual - help).values();
    missing.sort();
    extra.sort();
    QString text;
    if (!missing.isEmpty())
        text += QStringLiteral("not in the manual: ") + missing.join(QStringLiteral(", ")) + ' ';
    if (!extra.isEmpty())
        text += QStringLiteral("not in --help: ") + extra.join(QStringLiteral(", "));
    return text;
}

void AddProgramRows() {
    QTest::addColumn<QString>("program");
    QTest::newRow("kestrel") << QStringLiteral("kestrel");
    QTest::newRow("kestrel-tool") << QStringLiteral("kestrel-tool");
}

} // namespace

// A slot named with _data fills the rows for the test without it. The tests start the programs and
// read the pages anew and share no state, so they can run alone or in any order.
class TManualsTest : public QObject {
    Q_OBJECT
private slots:
    void manualCarriesTheProgramsVersion_data() { AddProgramRows(); }
    void manualCarriesTheProgramsVersion() {
        QFETCH(QString, program);
        const TProgramRun run = RunProgram(ProgramPath(program), {QStringLiteral("--version")});
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(run.Out.trimmed(), program + QStringLiteral(" " KESTREL_VERSION));
        QCOMPARE(ReadManual(program).Version, QStringLiteral(KESTREL_VERSION));
    }

    void manualListsEveryOptionOfTheHelp_data() { AddProgramRows(); }
    void manualListsEveryOptionOfTheHelp() {
        QFETCH(QString, program);
        const QSet<QString> help = HelpOptions(Help(program));
        // A failed run or a renamed section gives an empty set, which would equal an empty one
        // from the manual. The known entry rules that out.
        QVERIFY(help.contains(QStringLiteral("--version")));
        const QString diff = Differences(help, TagOptions(ReadManual(program).Tags["OPTIONS"]));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void manualListsEveryExitCode_data() { AddProgramRows(); }
    void manualListsEveryExitCode() {
        QFETCH(QString, program);
        const QSet<QString> help = HelpExitCodes(Help(program));
        QVERIFY(help.contains(QStringLiteral("0")));
        const QStringList tags = ReadManual(program).Tags["EXIT STATUS"];
        // The tags are compared as whole lines, so a tag in EXIT STATUS must be the bare number.
        const QString diff = Differences(help, QSet<QString>(tags.begin(), tags.end()));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void toolManualDescribesEveryCommand() {
        const QSet<QString> help =
            HelpNames(Help(QStringLiteral("kestrel-tool")), QStringLiteral("Commands:"));
        QVERIFY(help.contains(QStringLiteral("info")));
        const QStringList documented =
            ReadManual(QStringLiteral("kestrel-tool")).CommandHeaders.keys();
        const QString diff = Differences(help, QSet<QString>(documented.begin(), documented.end()));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // One row per command the tool lists, so a new command gets its row.
    void toolManualGivesEachCommandsArgumentsAndOptions_data() {
        QTest::addColumn<QString>("command");
        const QSet<QString> commands =
            HelpNames(Help(QStringLiteral("kestrel-tool")), QStringLiteral("Commands:"));
        QStringList sorted = commands.values();
        sorted.sort();
        for (const QString& command : sorted)
            QTest::newRow(qPrintable(command)) << command;
    }
    void toolManualGivesEachCommandsArgumentsAndOptions() {
        QFETCH(QString, command);
        const TManual manual = ReadManual(QStringLiteral("kestrel-tool"));
        QVERIFY2(manual.CommandHeaders.contains(command), "the command has no section");
        const QString help = Help(QStringLiteral("kestrel-tool"), {command});
        // The usage line's arguments after the command name, in the header.
        const QString usage = help.section(QLatin1Char('\n'), 0, 0);
        // For the command info this takes what follows the first " info ", so "Usage: kestrel-tool
        // info FILE" gives FILE. A command that ends the line has no blank after it and gives no
        // arguments.
        const QStringList arguments =
            usage.section(QLatin1Char(' ') + command + QLatin1Char(' '), 1)
                .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList header =
            manual.CommandHeaders[command].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& argument : arguments)
            QVERIFY2(header.contains(argument), qPrintable(argument + " is not in the header"));
        // The command's own options: its help's, less those every command has.
        const QSet<QString> own =
            HelpOptions(help) - HelpOptions(Help(QStringLiteral("kestrel-tool")));
        const QString diff = Differences(own, TagOptions(manual.CommandTags[command]));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void editorManualNamesTheEnvironmentAndFiles() {
        const QString help = Help(QStringLiteral("kestrel"));
        const TManual manual = ReadManual(QStringLiteral("kestrel"));
        const QSet<QString> variables = HelpNames(help, QStringLiteral("Environment:"));
        QVERIFY(variables.contains(QStringLiteral("XDG_CONFIG_HOME")));
        const QStringList tags = manual.Tags["ENVIRONMENT"];
        const QString diff = Differences(variables, QSet<QString>(tags.begin(), tags.end()));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // The settings file and the recovery folder the help names.
        static const QRegularExpression path(QStringLiteral("qzr/[A-Za-z0-9_./]*[A-Za-z0-9_]"));
        int paths = 0;
        for (const QRegularExpressionMatch& m : path.globalMatch(help)) {
            ++paths;
            QVERIFY2(manual.Text["FILES"].contains(m.captured(0)), qPrintable(m.captured(0)));
        }
        // The loop checks nothing when the help names no path, so the count makes sure it ran.
        QVERIFY(paths >= 2);
    }

    void manualFormatsWithoutWarnings_data() { AddProgramRows(); }
    void manualFormatsWithoutWarnings() {
        QFETCH(QString, program);
        const QString groff = QStandardPaths::findExecutable(QStringLiteral("groff"));
        if (groff.isEmpty())
            QSKIP("groff is not installed (Debian package groff-base)");
        // -z drops the formatted page and -ww turns on the warnings. groff can exit with 0 in
        // spite of them, so the test also wants stderr empty.
        const TProgramRun run = RunProgram(
            groff, {QStringLiteral("-man"), QStringLiteral("-Tutf8"), QStringLiteral("-ww"),
                    QStringLiteral("-z"), QStringLiteral(KESTREL_MAN_DIR "/") + program + ".1"});
        QCOMPARE(run.ExitCode, 0);
        QCOMPARE(run.Err, QString());
    }
};

QTEST_GUILESS_MAIN(TManualsTest)
#include "tst_Manuals.moc"
