#pragma once

// What loading the catalogue found wrong. Loading never stops the program: it keeps what it read
// correctly and lists each problem here for the caller to show.

#include <QList>
#include <QString>
#include <QStringList>

struct LoadProblem {
    enum class Severity { Error, Warning, Notice };

    Severity severity = Severity::Error;
    QString file; // relative to the catalogue folder, as listed: "Skelvo.cfg", "Examples/GS.jpg"
    int line = 0; // 1-based; 0 when the problem belongs to no line
    QString message;

    // "FILE:LINE: severity: message" (without ":LINE" when there is no line).
    QString toText() const;
    static QString severityName(Severity severity);
};

struct LoadReport {
    // False when the configuration file could not be read at all; the catalogue is then empty.
    bool configurationOpened = false;
    QList<LoadProblem> problems;
    // Files of the picture folder that no indicator or degree of damage claimed, in listing order.
    QStringList unmatchedFiles;

    void add(LoadProblem::Severity severity, const QString& file, int line, const QString& message);
    qsizetype count(LoadProblem::Severity severity) const;
    bool hasErrorsOrWarnings() const;
};
