#include "StartUp.h"

#include "ConfigurationReader.h"
#include "DecodeThreads.h"
#include "PictureFolder.h"
#include "ReferenceDocument.h"
#include "TextLimits.h"
#include "frmMain.h"
#include "frmSpash.h"
#include "frmZoom.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

bool shown(const LoadProblem& problem)
{
    return problem.severity != LoadProblem::Severity::Notice;
}

// Photos are held at the photo area's size in device pixels of the screen the window opens on.
QSize largestPhoto()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    return QSize(int(std::ceil(PhotoAreaSize.width() * ratio)),
                 int(std::ceil(PhotoAreaSize.height() * ratio)));
}

// The one notice shown: files dropped into the picture folder under names that match nothing,
// the mistake most easily made when adding photos, which the window otherwise never shows.
QString unmatchedFilesNotice(const LoadReport& report, const QString& folder)
{
    const qsizetype count = report.unmatchedFiles.size();
    if (count == 0)
        return QString();
    return QStringLiteral("%1: notice: %2 no indicator or degree of damage, so %3 not shown; "
                          "for the list, with the names they would need, run skelvo-check in %4")
        .arg(PictureFolderName,
             count == 1 ? QStringLiteral("1 file belongs to")
                        : QStringLiteral("%1 files belong to").arg(count),
             count == 1 ? QStringLiteral("it is") : QStringLiteral("they are"),
             QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

} // namespace

QString problemSummary(const LoadReport& report, const QString& folder, int maxLines)
{
    QStringList lines;
    int more = 0;
    for (const LoadProblem& problem : report.problems) {
        if (!shown(problem))
            continue;
        if (lines.size() < maxLines)
            lines.append(shownText(problem.toText(), LongestProblemLine));
        else
            ++more;
    }
    if (more > 0)
        lines.append(shownText(
            QStringLiteral("and %1 more; for the whole list, run skelvo-check in %2")
                .arg(QString::number(more), QDir::toNativeSeparators(QDir(folder).absolutePath())),
            LongestProblemLine));
    if (const QString notice = unmatchedFilesNotice(report, folder); !notice.isEmpty())
        lines.append(shownText(notice, LongestProblemLine));
    return lines.join(u'\n');
}

StartUp::StartUp(QString folder)
    : m_folder(std::move(folder))
{
}

StartUp::~StartUp()
{
    delete m_zoom;
    delete m_main;
}

frmMain* StartUp::mainWindow() const
{
    return m_main;
}

frmZoom* StartUp::zoomWindow() const
{
    return m_zoom;
}

frmZoom* StartUp::openZoom()
{
    if (!m_zoom) {
        m_zoom = new frmZoom(m_main->pos(), textToZoom());
        m_zoom->show();
    }
    m_zoom->bringToFront();
    return m_zoom;
}

// The description box's text as it stands for a degree of damage, typing included; for the
// indicator overview its title and each description line on a line of its own.
QString StartUp::textToZoom() const
{
    if (m_module.CurrentDOD != 0)
        return m_main->descriptionText();
    const DamageIndicator& indicator = m_module.database->indicator(m_module.CurrentDI);
    return shownText(indicator.DIName + QStringLiteral("\r\n") + indicator.DIDescription);
}

QMessageBox* StartUp::problemBox() const
{
    return m_problemBox;
}

int StartUp::run()
{
    m_main = new frmMain(m_module);
    m_main->setAttribute(Qt::WA_DeleteOnClose);
    m_main->setConfigurationLoader([this] { LoadConfiguration(); });
    QObject::connect(m_main, &frmMain::txtTxtClicked, m_main, [this] { openZoom(); });
    QObject::connect(m_main, &frmMain::btnReferenceClicked, m_main, &openReferenceDocument);

    m_main->Form_Load();

    for (const LoadProblem& problem : m_report.problems)
        if (shown(problem))
            std::fprintf(stderr, "%s\n", qPrintable(problem.toText()));
    if (const QString notice = unmatchedFilesNotice(m_report, m_folder); !notice.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(notice));

    if (!m_report.configurationOpened) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Skelvo"),
                        m_report.problems.isEmpty() ? QString() : m_report.problems.first().message,
                        QMessageBox::Ok);
        box.setObjectName(QStringLiteral("msgNoConfiguration"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        delete m_main;
        return 1;
    }

    m_main->show();
    // Where no window manager hands the new window the keyboard, it takes it itself.
    m_main->activateWindow();
    reportProblems();
    return 0;
}

void StartUp::LoadConfiguration()
{
    // Deleted here when loading ends: closing alone would leave it to a deferred delete, which
    // the event loop started afterwards does not carry out.
    const auto splash = std::make_unique<frmSpash>();
    splash->showPainted();
    LoadedCatalogue loaded =
        readConfiguration(m_folder, largestPhoto(), decodeThreadsFromEnvironment());
    m_module.database = std::move(loaded.database);
    m_report = std::move(loaded.report);
    splash->close();
}

void StartUp::reportProblems()
{
    const QString summary = problemSummary(m_report, m_folder);
    if (summary.isEmpty())
        return;
    // One plain-text caption, so that titles and file names show as written even where they look
    // like markup (a message box's informative text has no such setting).
    auto* box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Skelvo"),
                        QStringLiteral("Problems were found in the catalogue:\n\n") + summary,
                        QMessageBox::Ok, m_main);
    box->setObjectName(QStringLiteral("msgLoadProblems"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Over the main window but not in its way: the user browses while reading it, and closing
    // the main window closes the box too and ends the program.
    box->setWindowModality(Qt::NonModal);
    m_problemBox = box;
    box->show();
}
