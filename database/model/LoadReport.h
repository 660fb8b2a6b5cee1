// SPDX-License-Identifier: GPL-3.0-or-later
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

    // "FILE:LINE: severity: message" (without ":LINE" when there is no line), FILE with the
    // platform's separators.
    QString toText() const;
    static QString severityName(Severity severity);
};

// A file of the picture folder that no indicator or degree of damage claimed, and why.
struct UnmatchedFile {
    QString name;   // as listed, control characters and undecodable bytes escaped
    QString reason; // what is wrong with the name and, where one can be told, the name that would
                    // match: "DOD numbers take two digits: GS_01a.jpg"
};

struct LoadReport {
    // False when the configuration file could not be read at all; the catalogue is then empty.
    bool configurationOpened = false;
    QList<LoadProblem> problems;
    // Problems that could not be listed because memory ran out; they are counted instead.
    int unlistedProblems = 0;
    // In listing order.
    QList<UnmatchedFile> unmatchedFiles;

    // Never throws: a problem that cannot be stored for want of memory is counted in
    // unlistedProblems.
    void add(LoadProblem::Severity severity, const QString& file, int line,
             const QString& message) noexcept;
    void add(LoadProblem problem) noexcept;
    qsizetype count(LoadProblem::Severity severity) const;
    bool hasErrorsOrWarnings() const;
    QStringList unmatchedNames() const;
};
