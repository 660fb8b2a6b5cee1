// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartUp.h"

#include "ConfigurationReader.h"
#include "DecodeThreads.h"
#include "HeldPhotoSize.h"
#include "MessageText.h"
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
        m_zoom->standOver(m_main);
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
        if (problem.severity != LoadProblem::Severity::Notice)
            writeText(stderr, problem.toText() + u'\n');
    if (const QString notice = unmatchedFilesNotice(m_report, shownFolderPath(m_folder));
        !notice.isEmpty())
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
    LoadedCatalogue loaded =
        readConfigurationAnswering(m_folder, heldPhotoSize(QGuiApplication::screens()),
                                   decodeThreadsFromEnvironment(), stop.get_token());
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
    box->showOverMainWindow();
}
