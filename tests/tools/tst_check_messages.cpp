// SPDX-License-Identifier: GPL-3.0-or-later
// The load messages word for word, as skelvo-check prints them: each row makes the smallest
// catalogue that shows one fault and names the lines the summary must hold.

#include "CatalogueFixture.h"
#include "CatalogueLoad.h"
#include "PictureSamples.h"
#include "ProgramOutput.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <functional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using Setup = std::function<void(CatalogueFixture&)>;
// addColumn() and QFETCH() find a column's type through the metatype system, so this lets a row
// carry code as data.
Q_DECLARE_METATYPE(Setup)

namespace {

// The fixture's folder is known only once a row runs, so rows write this mark and messages() puts
// the real path in its place.
const QString FolderMark = QStringLiteral("{folder}");

QStringList catalogueOf(const QStringList& windLines, const QString& title = "Garden shed")
{
    QStringList lines{title, QStringLiteral("GS"), QString()};
    for (qsizetype i = 0; i < windLines.size(); ++i)
        lines << QStringLiteral("Degree %1").arg(i + 1) << windLines[i];
    lines << QString() << QStringLiteral("====");
    return lines;
}

#ifndef Q_OS_WIN
// The target is stored as written, so a relative one is resolved from the folder that holds the
// link, not from the working directory. A name already taken makes linking fail, and qFatal() then
// ends the whole run rather than let a row go on without its link.
void link(const QString& target, const QString& linkPath)
{
    if (!QFile::link(target, linkPath))
        qFatal("cannot link %s", qPrintable(linkPath));
}

// Opening a pipe for reading blocks until something opens it for writing, and nothing here does. A
// program that opened it without looking first would hang until the wait in messages() runs out.
void makeFifo(const QString& path)
{
    if (::mkfifo(QFile::encodeName(path).constData(), 0644) != 0)
        qFatal("cannot make the named pipe %s", qPrintable(path));
}
#endif

} // namespace

// Checks the program from outside. messages_data() gives each row a function that fills a fresh
// catalogue folder, the exit code and some output lines; messages() calls that function, runs
// skelvo-check on the folder and looks for each line in what it printed. The two share nothing but
// the row's columns.
class TestCheckMessages : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the two slots by name: it calls the one ending in _data first, then messages()
    // once for each row. Renaming one without the other leaves messages() without its data.
    void messages_data();
    void messages();
};

void TestCheckMessages::messages_data()
{
    // Qt Test checks that each value streamed into a row has exactly its column's type, so every
    // lambda below is wrapped in Setup(...).
    QTest::addColumn<Setup>("setup");
    // The rows expect 0 when there are only notices or unmatched files, 1 when a photo, the
    // picture folder or a line of Skelvo.cfg gives a warning or an error, and 2 when Skelvo.cfg
    // cannot be opened at all.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines"); // "{folder}" stands for the catalogue folder

    // Many rows start from this catalogue and rely on its contents: two indicators, "Garden shed"
    // (GS) with 2 degrees and "Board fence" (BF) with 1. Changing it changes the counts and names
    // they expect.
    const QStringList worked = CatalogueFixture::workedExample();
    // The inner lambda copies lines, and the rows below capture by value too, because the setups
    // are called after messages_data() has returned; a reference to one of its locals would dangle
    // by then.
    const auto withConfiguration = [](QStringList lines) {
        return [lines](CatalogueFixture& c) {
            c.writeConfiguration(lines);
        };
    };

    // Photos that cannot be used, and why.
    QTest::newRow("empty photo") << Setup([=](CatalogueFixture& c) {
        c.writeConfiguration(worked);
        c.writeFile("Examples/GS_01.jpg", QByteArray());
    }) << 1 << QStringList{"Examples/GS_01.jpg: warning: empty file; the photo is left out"};
    // Plain text under a .jpg name: the content decides, not the extension.
    QTest::newRow("not a picture")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               c.writeFile("Examples/GS_01.jpg", "Door blown in, seen from the road");
           })
        << 1
        << QStringList{"Examples/GS_01.jpg: warning: not a picture (its content is in no image "
                       "format that can be read); the photo is left out"};
    // The bytes begin with the gzip signature 1f 8b, so the message can name the compression
    // instead of saying that the content is in no known format.
    QTest::newRow("compressed SVG named like a photo")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               c.writeFile("Examples/GS_01.jpg", compressedSvgBytes());
           })
        << 1
        << QStringList{"Examples/GS_01.jpg: warning: not a picture Skelvo reads (gzip-compressed); "
                       "the photo is left out"};
    // Here the damaged photo stays in the catalogue. The second line proves it: the summary still
    // counts 1 example photo.
    QTest::newRow("photo cut short")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               c.writeFile("Examples/GS_01.jpg", cutShort(detailedJpegBytes(QSize(320, 240))));
           })
        << 1
        << QStringList{"Examples/GS_01.jpg: warning: damaged: Premature end of JPEG file; the "
                       "photo is kept as far as it decodes",
                       "Catalogue: 2 indicators, 3 degrees of damage, 1 example photo, 0 "
                       "overview photos"};
#ifdef Q_OS_LINUX
    // libpng prints its errors itself, past Qt's logging: the reason is the file's message.
    QTest::newRow("PNG short of rows")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               // The header declares 240 rows, but the data inflates to 120 rows of 41 bytes (a
               // filter byte and 320 bits), 4920 bytes instead of 9840. The chunks and their CRCs
               // are whole, so the missing rows are the only damage.
               c.writeFile("Examples/GS_01.jpg", blackPngShortOfRows(QSize(320, 240)));
           })
        << 1
        << QStringList{"Examples/GS_01.jpg: warning: damaged (Not enough image data); the photo is "
                       "left out"};
#endif
    // A 64 x 48 photo whose header claims 900 megapixels, so the refusal rests on the declared
    // size and not on the size of the file.
    QTest::newRow("photo declaring 30000 x 30000 pixels")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               c.writeFile("Examples/GS_01.jpg",
                           withDeclaredSize(detailedJpegBytes(QSize(64, 48)), QSize(30000, 30000)));
           })
        << 1
        << QStringList{"Examples/GS_01.jpg: warning: declares 30000 x 30000 pixels, more than the "
                       "200-megapixel limit; the photo is left out"};
    // GS_02.jpg is an ordinary photo beside the huge one, and it is the 1 example photo in the
    // summary: one refused file does not stop the others from loading.
    QTest::newRow("photo file of a terabyte")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               c.writePhoto("GS_02.jpg");
               // Sparse: it takes no disk space.
               QFile file(QDir(c.examplesFolder()).filePath("GS_01.jpg"));
               // The cast comes before the shift because 1 << 40 does not fit an int. The result
               // is 1099511627776 bytes, which the message gives as 1024.0 GB, counting 1024 to
               // each step.
               if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(1) << 40))
                   qFatal("cannot make a sparse photo file");
           })
        << 1
        << QStringList{"Examples/GS_01.jpg: warning: it is 1024.0 GB (1099511627776 bytes), more "
                       "than the 256 MB a photo file may have; the photo is left out",
                       "Catalogue: 2 indicators, 3 degrees of damage, 1 example photo, 0 "
                       "overview photos"};
    QTest::newRow("photo of 2000 scans")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               // The picture has 125 x 125 = 15625 blocks, fewer than the 32767 one code skips, so
               // each scan takes 13 bytes: a header of 10, and 2 of data with a stuffed zero. All
               // 2000 scans come to about 26 KB, far below the limit on file size.
               c.writeFile("Examples/GS_01.jpg", progressiveScanBomb(QSize(1000, 1000), 2000));
           })
        << 1
        << QStringList{"Examples/GS_01.jpg: warning: it has 2000 scans, more than the 500 Skelvo "
                       "decodes of a photo (each scan is a pass over the "
                       "whole photo); the photo is left out"};
    // The picture is a single 8 x 8 block, so no limit on size or scans comes into play; the
    // sample precision in the frame header is the reason given.
    QTest::newRow("12-bit JPEG")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               c.writeFile("Examples/GS_01.jpg", jpegOfFrame(0xC1, 12));
           })
        << 1
        << QStringList{"Examples/GS_01.jpg: warning: a kind of JPEG Skelvo does not read (12-bit "
                       "samples); the photo is left out"};
    // The precision is the usual 8 bits here, which leaves the frame marker 0xC3 as the only thing
    // to refuse.
    QTest::newRow("lossless JPEG")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               c.writeFile("Examples/GS_01.jpg", jpegOfFrame(0xC3, 8));
           })
        << 1
        << QStringList{"Examples/GS_01.jpg: warning: a kind of JPEG Skelvo does not read "
                       "(lossless); the photo is left out"};
    // 100 megapixels would pass the 200-megapixel limit of the row above that declares 30000 x
    // 30000; what stops this file is the lower limit for PNG. It is found to be a PNG in spite of
    // its .jpg name.
    QTest::newRow("PNG of 10000 x 10000 pixels")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               c.writeFile("Examples/GS_01.jpg", blackPng(QSize(10000, 10000)));
           })
        << 1
        << QStringList{"Examples/GS_01.jpg: warning: declares 10000 x 10000 pixels, more than the "
                       "67 megapixels a PNG picture may have (it is decoded whole, and only a JPEG "
                       "photo is decoded smaller); the photo is left out"};
    // Symbolic links, named pipes, devices and names that are bytes are POSIX file system
    // things; Windows has none of them.
#ifndef Q_OS_WIN
    QTest::newRow("photo linked to a named pipe")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               c.writePhoto("GS.jpg");
               makeFifo(QDir(c.folder()).filePath("pipe"));
               // The pipe lies in the catalogue folder and the link in Examples, hence the "../"
               // in the target.
               link("../pipe", QDir(c.examplesFolder()).filePath("GS_01.jpg"));
           })
        << 1
        << QStringList{"Examples/GS_01.jpg: warning: not a regular file (a named pipe); it is "
                       "left out"};
    QTest::newRow("name not valid UTF-8")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               c.writePhoto("GS.jpg");
               // The name is built from bytes, since a QString could not carry the lone byte E7
               // through to the file system. The literal is split after \xe7 because a, d and e
               // are hexadecimal digits and would be read as part of the escape.
               writeFileByBytes(QFile::encodeName(c.examplesFolder()) + "/GS_01 fa\xe7"
                                                                        "ade.jpg",
                                jpegBytes());
           })
        << 1
        << QStringList{"Examples/GS_01 fa\\xe7ade.jpg: warning: the file name is not valid UTF-8 "
                       "(its bytes are shown as \\x..), so the file cannot be opened; rename it",
                       "  GS_01 fa\\xe7ade.jpg: its name is not valid UTF-8, so it cannot be "
                       "opened; rename it"};
#endif

    // Skelvo.cfg that cannot be read.
#ifndef Q_OS_WIN
    QTest::newRow("Skelvo.cfg linked to a named pipe")
        << Setup([](CatalogueFixture& c) {
               // No configuration is written first: the link itself takes the name Skelvo.cfg, and
               // link() would end the run if that name existed.
               makeFifo(QDir(c.folder()).filePath("pipe"));
               link("pipe", QDir(c.folder()).filePath("Skelvo.cfg"));
           })
        << 2
        << QStringList{"Skelvo.cfg: error: Skelvo.cfg could not be opened in {folder}: it is not "
                       "a regular file (a named pipe)"};
    QTest::newRow("Skelvo.cfg linked to /dev/zero")
        << Setup([](CatalogueFixture& c) {
               // /dev/zero never reaches an end, so a program that read it whole would not finish;
               // the file's kind has to be looked at before its content.
               link("/dev/zero", QDir(c.folder()).filePath("Skelvo.cfg"));
           })
        << 2
        << QStringList{"Skelvo.cfg: error: Skelvo.cfg could not be opened in {folder}: it is not "
                       "a regular file (a device)"};
#endif
    QTest::newRow("Skelvo.cfg of 17 MB")
        << Setup([](CatalogueFixture& c) {
               QFile file(QDir(c.folder()).filePath("Skelvo.cfg"));
               // 17 x 1024 x 1024 = 17825792 bytes, one megabyte over the limit. The product fits
               // an int, so it needs no cast, unlike the terabyte photo.
               if (!file.open(QIODevice::WriteOnly) || !file.resize(17 * 1024 * 1024))
                   qFatal("cannot make a large Skelvo.cfg");
           })
        << 2
        << QStringList{"Skelvo.cfg: error: Skelvo.cfg could not be opened in {folder}: it is "
                       "17.0 MB (17825792 bytes), more than the 16 MB a catalogue file may have"};

    // The name is there but belongs to a folder, so the message has to give that reason rather
    // than say the file is missing.
    QTest::newRow("Skelvo.cfg is a folder")
        << Setup([](CatalogueFixture& c) { QDir(c.folder()).mkdir("Skelvo.cfg"); }) << 2
        << QStringList{"Skelvo.cfg: error: Skelvo.cfg could not be opened in {folder}: it is a "
                       "folder, not a file"};

    // The picture folder.
#ifndef Q_OS_WIN
    QTest::newRow("Examples is a link to itself")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               // The target "Examples" is resolved beside the link, where it names the link again.
               // No photo may be written before this, since the folder must not exist yet.
               link("Examples", c.examplesFolder());
           })
        << 1
        << QStringList{"Examples: warning: the picture folder Examples in {folder} cannot be "
                       "listed: it is not a folder (a link that leads back to itself); no photos "
                       "are loaded"};
#endif
    // The same warning as for the looping link, with the other reason; the indicators still load,
    // so the exit code is 1 and not 2.
    QTest::newRow("Examples is a file")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               c.writeFile("Examples", "photos");
           })
        << 1
        << QStringList{"Examples: warning: the picture folder Examples in {folder} cannot be "
                       "listed: it is a file, not a folder; no photos are loaded"};

    // Names that differ only in letter case: the exactly spelled one is read. A Windows folder
    // cannot hold two such names.
#ifndef Q_OS_WIN
    QTest::newRow("names that differ only in letter case")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               // The decoy holds another indicator, OT, so the expected line "1 GS Garden shed"
               // shows which of the two files was read. The row needs a file system that tells
               // letter case apart; otherwise each second name would overwrite the first.
               c.writeConfiguration({"Other", "OT", "", "", "="}, "\r\n", "SKELVO.CFG");
               c.writePhoto("GS.jpg");
               c.writePhoto("GS.JPG");
               c.writeFile("EXAMPLES/BF.jpg", jpegBytes());
           })
        << 0
        << QStringList{"SKELVO.CFG: notice: not read: its name differs only in letter case from "
                       "Skelvo.cfg, the file that is read",
                       "EXAMPLES: notice: not read: its name differs only in letter case from "
                       "Examples, the picture folder that is read",
                       "Examples/GS.JPG: notice: not read: its name differs only in letter case "
                       "from GS.jpg, the overview photo of indicator 1",
                       "  1 GS Garden shed: 2 DODs, 0 example photos, overview photo"};

#endif

    // The text encoding of Skelvo.cfg.
    QTest::newRow("UTF-8 without a byte-order mark")
        << Setup([](CatalogueFixture& c) {
               // C3 A9 is é in UTF-8. The space after \xa9 also ends the escape. With no degrees
               // written, the indicator loads with 0 DODs.
               c.writeConfigurationBytes("Caf\xc3\xa9 shed\r\nCS\r\n\r\n\r\n=\r\n");
           })
        << 0
        << QStringList{"Skelvo.cfg: notice: read as UTF-8: it has no byte-order mark, but it is "
                       "valid UTF-8 and holds characters beyond ASCII",
                       "  1 CS Café shed: 0 DODs, 0 example photos, no overview photo"};

    // Windows Notepad's "Unicode": UTF-16, little-endian, with its byte-order mark.
    QTest::newRow("UTF-16 with a byte-order mark") << Setup([](CatalogueFixture& c) {
        // text has 22 UTF-16 units, and size() counts units, so it is doubled to give the 44 bytes
        // that follow the two of the mark.
        const QString text = QStringLiteral("Caf\u00e9 shed\r\nCS\r\n\r\n\r\n=\r\n");
        c.writeConfigurationBytes(
            QByteArray("\xFF\xFE") +
            QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    }) << 0 << QStringList{"  1 CS Caf\u00e9 shed: 0 DODs, 0 example photos, no overview photo"};
    QTest::newRow("UTF-16 cut in a character")
        << Setup([](CatalogueFixture& c) {
               // After the big-endian mark come "=", CR and LF at two bytes each, then a single
               // zero byte, half a character. The length 9 is given because the text holds NULs,
               // at the first of which the array would otherwise end.
               c.writeConfigurationBytes(QByteArray("\xFE\xFF\0=\0\r\0\n\0", 9));
           })
        << 1
        << QStringList{"Skelvo.cfg: warning: begins with the UTF-16 byte-order mark but holds "
                       "bytes that are not UTF-16; each is read as U+FFFD"};

    // Data slips: loaded as written, with a warning.
    const QString slip = QStringLiteral("Skelvo.cfg:5: warning: wind speeds of \"Degree 1\" look "
                                        "like a slip (expected %1): %2; they are loaded as "
                                        "written");
    QTest::newRow("lower bound above the upper")
        << Setup(withConfiguration(catalogueOf({"70, 85, 60"}))) << 1
        << QStringList{
               slip.arg("70, lower 85, upper 60", "the lower bound is above the upper bound")};
    // The bounds are in order this time; 50 lies below the lower one, 60.
    QTest::newRow("expected speed outside the bounds")
        << Setup(withConfiguration(catalogueOf({"50, 60, 85"}))) << 1
        << QStringList{
               slip.arg("50, lower 60, upper 85", "the expected speed lies outside the bounds")};
    // 70 lies within 70..70, so neither of the two faults above applies and only the empty span is
    // left to report.
    QTest::newRow("span 0") << Setup(withConfiguration(catalogueOf({"70, 70, 70"}))) << 1
                            << QStringList{slip.arg(
                                   "70, lower 70, upper 70",
                                   "the bounds are equal, so the fine-tune bar cannot move")};
    // The order is right (600 < 700 < 850), so the 400 mph limit is the only rule these numbers
    // break.
    QTest::newRow("bound beyond 400 mph")
        << Setup(withConfiguration(catalogueOf({"700, 600, 850"}))) << 1
        << QStringList{slip.arg("700, lower 600, upper 850", "a bound lies outside 0..400 mph")};

    // Reading that stops says what is lost.
    QTest::newRow("malformed wind line")
        << Setup(withConfiguration(catalogueOf({"70, 60, 85", "90; 75; 105", "110, 95, 130"}))) << 1
        << QStringList{"Skelvo.cfg:7: error: wind line of \"Degree 2\": expected three whole "
                       "numbers separated by commas (expected speed, lower bound, upper bound in "
                       "mph), found \"90; 75; 105\"; reading stops here, so the 4 lines after it "
                       "are not read; 1 indicator is loaded"};
    QTest::newRow("malformed last line")
        << Setup([](CatalogueFixture& c) {
               c.writeConfigurationBytes("Garden shed\r\nGS\r\n\r\nDegree 1\r\n70, 60");
           })
        << 1
        << QStringList{"Skelvo.cfg:5: error: wind line of \"Degree 1\": expected three whole "
                       "numbers separated by commas (expected speed, lower bound, upper bound in "
                       "mph), found \"70, 60\"; reading stops here, at the last line of the "
                       "file; 1 indicator is loaded"};

    // Files that match nothing, with why and the name that would.
    QTest::newRow("unmatched files")
        << Setup([](CatalogueFixture& c) {
               c.writeConfiguration(catalogueOf({"70, 60, 85", "90, 75, 105"}));
               // The two wind lines give GS two degrees, so GS_05.jpg is well formed but points
               // past the last, while GS_00.jpg falls before the first. Where a corrected name can
               // be worked out, the expected line offers it, as GS_02a.jpg for GS_2a.jpg. None of
               // this is a warning, so the exit code stays 0.
               for (const char* name : {"GS_2a.jpg", "GS_02.jpeg", "GS_01.png", "XY_01.jpg",
                                        "GS_05.jpg", "GS_00.jpg", "GS_roof.jpg", "notes.txt"})
                   c.writePhoto(QString::fromLatin1(name));
           })
        << 0
        << QStringList{"  GS_00.jpg: DOD numbers begin at 01",
                       "  GS_01.png: only .jpg files are read: save it as the JPEG photo "
                       "GS_01.jpg",
                       "  GS_02.jpeg: only .jpg files are read: GS_02.jpg",
                       "  GS_05.jpg: indicator 1 \"Garden shed\" (\"GS\") has 2 DODs, so there "
                       "is no DOD 5",
                       "  GS_2a.jpg: DOD numbers take two digits: GS_02a.jpg",
                       "  GS_roof.jpg: no DOD number after \"GS_\": example photos are named like "
                       "GS_01.jpg",
                       "  notes.txt: only .jpg files are read",
                       "  XY_01.jpg: no indicator has the abbreviation \"XY\""};

    // Folders named like photos are never read, but were meant as photos.
    QTest::newRow("folders named like photos")
        << Setup([=](CatalogueFixture& c) {
               c.writeConfiguration(worked);
               // mkpath() makes Examples as well when it is not there yet. Both names would match
               // as photos, degree 2 of GS and the overview of BF, which is why the notices can
               // say what each folder was taken for.
               QDir().mkpath(QDir(c.examplesFolder()).filePath("GS_02_roof.jpg"));
               QDir().mkpath(QDir(c.examplesFolder()).filePath("BF.jpg"));
           })
        << 0
        << QStringList{"Examples/GS_02_roof.jpg: notice: a folder, not a photo, so it is not read "
                       "as a photo of degree of damage 2 of \"Garden shed\"",
                       "Examples/BF.jpg: notice: a folder, not a photo, so it is not read as the "
                       "overview photo of indicator 2 \"Board fence\""};

    // Long lines and raw control characters.
    QTest::newRow("line longer than 4000 characters")
        << Setup(withConfiguration(catalogueOf({"70, 60, 85"}, QString(5000, u'A')))) << 1
        << QStringList{"Skelvo.cfg:1: warning: the line has 5000 characters, more than the 4000 "
                       "the windows show; it is loaded whole and shown cut short"};
    QTest::newRow("control characters and a long quote")
        << Setup([](CatalogueFixture& c) {
               // The length 41 keeps the NUL in "G\0S", which would otherwise end the array. ESC
               // [2J clears a terminal, so it must come out as the text \x1b[2J. The last speed is
               // 400 nines, far outside 16 bits; with the 8 characters of "70, 60, " before it the
               // line has 408, of which the quote shows 80: those 8 and 72 nines. The blank line
               // and "=" are the 2 lines not read.
               c.writeConfigurationBytes(QByteArray("Garden\x1b[2Jshed\r\nG\0S\r\n\r\nDegree "
                                                    "1\r\n70, 60, ",
                                                    41) +
                                         QByteArray(400, '9') + "\r\n\r\n=\r\n");
           })
        << 1
        << QStringList{"  1 G\\x00S Garden\\x1b[2Jshed: 0 DODs, 0 example photos, no overview "
                       "photo",
                       "Skelvo.cfg:5: error: wind line of \"Degree 1\": wind speed 999999999999… "
                       "(400 characters) in \"70, 60, " +
                           QString(72, u'9') +
                           "…\" (408 characters) is outside -32768..32767; reading stops here, "
                           "so the 2 lines after it are not read; 1 indicator is loaded",
                       "Examples/G\\x00S.jpg: notice: no overview photo for indicator 1 "
                       "\"Garden\\x1b[2Jshed\""};
}

void TestCheckMessages::messages()
{
    QFETCH(Setup, setup);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    // Each row gets a fixture of its own, so no file is left over from the row before. It is
    // declared before process and so destroyed after it: when a check fails early, a program still
    // running is killed before the fixture goes.
    CatalogueFixture catalogue;
    setup(catalogue);

    QProcess process;
    process.start(QStringLiteral(SKELVO_CHECK), {catalogue.folder()});
    // This is false for a program that could not be started as well as for one still running after
    // a minute.
    QVERIFY2(process.waitForFinished(60000), "skelvo-check did not finish");
    const QString out = QString::fromUtf8(printedText(process.readAllStandardOutput()));
    // This comes before the exit code is looked at, because after a crash the code means nothing.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // QVERIFY2 rather than QCOMPARE, so that a failure shows the whole output and not just two
    // numbers.
    QVERIFY2(process.exitCode() == exitCode, qPrintable(out));
    // Splitting into lines makes contains() compare whole lines, so a message with extra words at
    // its end does not pass. Neither the order of the lines nor further lines are checked.
    const QStringList printed = out.split(u'\n');
    for (QString line : lines) {
        // Only the file name before the first ": " gets native separators here; the folder inside
        // the message gets its own when it replaces the mark. Both are needed on Windows, and
        // elsewhere they change nothing.
        line = problemLine(line);
        line.replace(FolderMark, QDir::toNativeSeparators(catalogue.folder()));
        QVERIFY2(printed.contains(line),
                 qPrintable(QStringLiteral("no line\n%1\nin\n%2").arg(line, out)));
    }
    // Nothing raw reaches the terminal, nor any library's own line.
    for (const QChar c : out)
        QVERIFY2(c == u'\n' || c >= u' ', qPrintable(out));
    // QProcess keeps the two streams apart, so whatever a picture library writes to standard error
    // by itself shows up here and fails the row.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
}

// No window is opened in this process, so the test needs no display.
QTEST_GUILESS_MAIN(TestCheckMessages)
#include "tst_check_messages.moc"
