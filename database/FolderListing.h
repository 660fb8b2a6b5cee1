#pragma once

// File names as Windows matches and lists them: letter case does not matter, and a listing comes
// in NTFS order (names compared code unit by code unit after upper-casing). Skelvo applies the
// same rules on every platform, so a catalogue behaves alike wherever it is copied.

#include <QDir>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Each UTF-16 code unit upper-cased on its own, as the NTFS upcase table does (no "SS" for "ß").
QString upperCasedName(QStringView name);

// True when a comes before b in NTFS order; names equal after upper-casing fall back to their
// own code units so that the order is total.
bool comesBeforeInListing(const QString& a, const QString& b);

// The entries of folder that filters select (never hidden ones), in NTFS order.
QStringList listInNtfsOrder(const QDir& folder, QDir::Filters filters);

// The first entry of folder, in NTFS order, whose name equals name regardless of case.
std::optional<QString> findWithoutCase(const QDir& folder, const QString& name,
                                       QDir::Filters filters);
