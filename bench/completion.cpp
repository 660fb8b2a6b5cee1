// SPDX-License-Identifier: GPL-3.0-or-later
// bench_completion: the bash completion of skelvo-photos add on catalogues of megabytes, run in
// bash as bash-completion runs it, with the skelvo-photos just built.
//
//   bench_completion [--runs N]
//
// Prints, for a catalogue of 30 indicators with descriptions of 14.5 MB and one of 30
// abbreviations of 500 KB each, all quotes, blanks and shell code (15 MB), the median and worst
// wall time of completing the abbreviations with nothing typed, and the degrees of one of them
// typed as completion writes it; and, apart, how long skelvo-photos list --abbreviations takes.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Catalogue {
    const char* name;
    QStringList abbrevs;
    QString descriptionLine; // repeated
    int descriptionLines = 0;
};

void write(const Catalogue& catalogue, const QString& folder)
{
    QByteArray bytes;
    for (const QString& abbrev : catalogue.abbrevs) {
        bytes += "Title\r\n" + abbrev.toLatin1() + "\r\n";
        for (int line = 0; line < catalogue.descriptionLines; ++line)
            bytes += catalogue.descriptionLine.toLatin1() + "\r\n";
        bytes += "\r\n";
        for (int dod = 1; dod <= 20; ++dod)
            bytes += "Degree " + QByteArray::number(dod) + "\r\n70, 60, 85\r\n";
        bytes += "\r\n";
    }
    bytes += "====\r\n";
    QFile file(QDir(folder).filePath(QStringLiteral("Skelvo.cfg")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    std::printf("%s: Skelvo.cfg of %.1f MB\n", catalogue.name, double(bytes.size()) / 1e6);
}

QProcessEnvironment environment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       QFileInfo(QStringLiteral(SKELVO_PHOTOS)).absolutePath() + u':' +
                           environment.value(QStringLiteral("PATH")));
    return environment;
}

// Seconds bash takes to source the completion and complete the last of words, read from its
// standard input.
double complete(const QString& folder, const QStringList& words)
{
    QProcess bash;
    bash.setWorkingDirectory(folder);
    bash.setProcessEnvironment(environment());
    QElapsedTimer timer;
    timer.start();
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"),
                QStringLiteral("source \"$1\"; mapfile -d '' -t COMP_WORDS; "
                               "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _skelvo_photos"),
                QStringLiteral("bash"), QStringLiteral(COMPLETION)});
    for (const QString& word : words)
        bash.write(word.toUtf8() + '\0');
    bash.closeWriteChannel();
    if (!bash.waitForFinished(-1) || bash.exitCode() != 0)
        qFatal("bash failed");
    return double(timer.nsecsElapsed()) / 1e9;
}

double listing(const QString& folder)
{
    QProcess photos;
    photos.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    photos.start(QStringLiteral(SKELVO_PHOTOS),
                 {QStringLiteral("list"), QStringLiteral("--abbreviations"),
                  QStringLiteral("--folder"), folder});
    if (!photos.waitForFinished(-1) || photos.exitCode() != 0)
        qFatal("skelvo-photos list failed");
    return double(timer.nsecsElapsed()) / 1e9;
}

void report(const char* what, std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    std::printf("  %-44s median %6.2f s, worst %6.2f s\n", what, seconds[seconds.size() / 2],
                seconds.back());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const qsizetype runsAt = arguments.indexOf(QStringLiteral("--runs"));
    const int runs =
        runsAt > 0 && runsAt + 1 < arguments.size() ? arguments[runsAt + 1].toInt() : 5;

    Catalogue described{"30 indicators, descriptions of 14.5 MB", {}, QString(), 200};
    for (int di = 1; di <= 30; ++di)
        described.abbrevs.append(QStringLiteral("A%1").arg(di, 2, 10, QLatin1Char('0')));
    described.descriptionLine =
        QStringLiteral("Description line ") + QStringLiteral("words ").repeated(400);
    Catalogue hostile{"30 abbreviations of 500 KB of quotes and code", {}, QString(), 0};
    for (int di = 1; di <= 30; ++di)
        hostile.abbrevs.append((QStringLiteral("A%1").arg(di, 2, 10, QLatin1Char('0')) +
                                QStringLiteral("$(touch x)`*'\" :=@\\").repeated(25000))
                                   .left(500000));

    for (const Catalogue& catalogue : {described, hostile}) {
        QTemporaryDir folder;
        write(catalogue, folder.path());
        QString typed = catalogue.abbrevs[3];
        typed = u'\'' + typed.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
        std::vector<double> all, degrees, listed;
        for (int run = 0; run < runs; ++run) {
            all.push_back(complete(folder.path(), {QStringLiteral("skelvo-photos"),
                                                   QStringLiteral("add"), QString()}));
            degrees.push_back(complete(folder.path(), {QStringLiteral("skelvo-photos"),
                                                       QStringLiteral("add"), typed, QString()}));
            listed.push_back(listing(folder.path()));
        }
        report("the abbreviations, nothing typed", all);
        report("the degrees of the fourth, typed as offered", degrees);
        report("of which skelvo-photos list --abbreviations", listed);
    }
    return 0;
}
