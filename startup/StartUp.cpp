// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartUp.h"

#include "ConfigurationReader.h"
#include "DecodeThreads.h"
#include "MessageText.h"
#include "PictureFolder.h"
#include "ProblemBox.h"
#include "ReferenceDocument.h"
#include "ResponsiveLoad.h"
#include "TextLimits.h"
#include "ToolOutput.h"
#include "frmMain.h"
#include "frmSpash.h"
#include "frmZoom.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <cmath>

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

// How to list every problem, as the user can do it: on Windows the tools run by name in the
// Start menu's command prompt.
QString checkAdvice(const QString& folder)
{
#ifdef Q_OS_WIN
    return QStringLiteral("run skelvo-check in %1 from the Start menu's Skelvo command prompt")
        .arg(shownFolderPath(folder));
#else
    return QStringLiteral("run skelvo-check in %1").arg(shownFolderPath(folder));
#endif
}

// The one notice shown: files dropped into the picture folder under names that match nothing,
// the mistake most easily made when adding photos, which the window otherwise never shows.
QString unmatchedFilesNotice(const LoadReport& report, const QString& folder)
{
    const qsizetype count = report.unmatchedFiles.size();
    if (count == 0)
        return QString();
    return QStringLiteral("%1: notice: %2 no indicator or degree of damage, so %3 not shown; "
                          "for the list, with the names they would need, %4")
        .arg(PictureFolderName,
             count == 1 ? QStringLiteral("1 file belongs to")
                        : QStringLiteral("%1 files belong to").arg(count),
             count == 1 ? QStringLiteral("it is") : QStringLiteral("they are"),
             checkAdvice(folder));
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
        lines.append(shownText(QStringLiteral("and %1 more; for the whole list, %2")
                                   .arg(QString::number(more), checkAdvice(folder)),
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

ProblemBox* StartUp::problemBox() const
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
    if (m_closedWhileLoading) {
        delete m_main;
        return 0;
    }

    for (const LoadProblem& problem : m_report.problems)
        if (shown(problem))
            writeText(stderr, problem.toText() + u'\n');
    if (const QString notice = unmatchedFilesNotice(m_report, m_folder); !notice.isEmpty())
        writeText(stderr, notice + u'\n');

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

// A close of the splash window while the catalogue loads is how the user quits: decoding stops
// and the program ends, without the main window.
void StartUp::LoadConfiguration()
{
    QPointer<frmSpash> splash = new frmSpash;
    std::stop_source stop;
    const QMetaObject::Connection closed =
        QObject::connect(splash, &frmSpash::closedByUser, splash, [this, &stop] {
            m_closedWhileLoading = true;
            stop.request_stop();
        });
    splash->showPainted();
    LoadedCatalogue loaded = readConfigurationAnswering(
        m_folder, largestPhoto(), decodeThreadsFromEnvironment(), stop.get_token());
    m_module.database = std::move(loaded.database);
    m_report = std::move(loaded.report);
    QObject::disconnect(closed);
    // Deleted here when loading ends: closing alone would leave it to a deferred delete, which
    // the event loop started afterwards does not carry out. One the user closed is gone already.
    if (splash) {
        splash->close();
        delete splash;
    }
}

void StartUp::reportProblems()
{
    const QString summary = problemSummary(m_report, m_folder);
    if (summary.isEmpty())
        return;
    auto* box = new ProblemBox(summary, m_main);
    m_problemBox = box;
    box->show();
}
