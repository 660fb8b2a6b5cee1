// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window, where every assessment is made: the photo area with its help overlay and
// arrow lines, the description box, the three selectors (indicator, degree of damage, example),
// the fine-tune and result panels, and the Help and Reference buttons. Every control has a fixed
// place and size, in the window's own units (twips), and keeps it when the window is resized.
//
// The window reads the catalogue of the MainModule it is given and keeps the browsing position
// there; it never changes the catalogue. All redrawing runs through the selectors: a step only
// moves a selector, and each selector's change handling, which runs synchronously inside the
// call that moved it, stores the position and redraws. Everything runs on the GUI thread.
//
// The members are defined in six files, each named over its group below; the public ones and
// the change handling of sbDI and sbDOD in frmMain.cpp.

#include "MainModule.h"

#include <QWidget>

#include <functional>

class ClickableLabel;
class LineShape;
class PhotoArea;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Selector;
class TextBox;
enum class NavigationStep;

class frmMain : public QWidget {
    Q_OBJECT

public:
    explicit frmMain(MainModule& module, QWidget* parent = nullptr);
    ~frmMain() override;

    // What LoadConfiguration does: fill the module's catalogue (start-up frames this with the
    // splash window). Without one, the catalogue is taken as it stands.
    void setConfigurationLoader(std::function<void()> loader);

    // The load handling, run once before the window is first shown: reads the catalogue and
    // selects indicator 1 through sbDI.
    void Form_Load();

    // The description box's current text, typed changes included.
    QString descriptionText() const;

    const MainModule& module() const { return m_module; }
    bool helpVisible() const { return HelpVisible; }

signals:
    // A click on the description box (it opens the zoom window).
    void txtTxtClicked();
    // A click on the Reference button (it opens the reference document).
    void btnReferenceClicked();

private:
    // frmMain.cpp.
    void connectControls();
    void LoadConfiguration();
    void sbDI_Change();
    void sbDOD_Change();

    // frmMainLayout.cpp: the controls with their places, texts, colours and fonts.
    void createControls();

    // frmMainAccessibility.cpp: names for assistive technology. example 0 is the indicator's
    // overview; shown: a photo is on display.
    void nameControls();
    QString photoDescription(int example, bool shown) const;
    QString indicatorPositionText(int di) const;
    QString degreePositionText(int dod) const;
    QString examplePositionText(int example) const;
    QString fineTunePositionText(int speed) const;

    // Navigation.cpp: the steps, from the photo area, the big-text panel and the help captions.
    void picPic_MouseUp(QPointF position, QSize size);
    void txtBigText_MouseUp(QPointF position, QSize size);
    void performStep(NavigationStep step);
    void btnHelp_Click();

    // ViewRefresh.cpp: redrawing for a new position, and the change handling of sbExample.
    void Change_DI();
    void Change_DOD();
    void sbExample_Change();
    void showPicture(const QImage& picture, int example);
    void setDescription(const QString& text, qreal points);

    // FineTune.cpp: the change handling of sbFineTune, and the rating of a speed on the degree
    // of damage on display, "+" included.
    void sbFineTune_Change();
    QString ratingText(int speed) const;

    MainModule& m_module;
    std::function<void()> m_configurationLoader;

    bool DODRefreshEnabled = false;
    bool ExampleRefreshEnabled = false;
    bool HelpVisible = false;

    PhotoArea* picPic = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    LineShape* lineDIup = nullptr;
    LineShape* lineDIdown = nullptr;
    LineShape* lineDODup = nullptr;
    LineShape* lineDODdown = nullptr;
    LineShape* lineExampleUp = nullptr;
    LineShape* lineExampleDown = nullptr;
    LineShape* LineHelp1 = nullptr;
    LineShape* LineHelp2 = nullptr;
    LineShape* LineHelp3 = nullptr;
    ClickableLabel* lblHelp1 = nullptr;
    ClickableLabel* lblHelp2 = nullptr;
    ClickableLabel* lblHelp3 = nullptr;
    ClickableLabel* lblHelp4 = nullptr;
    ClickableLabel* lblHelp5 = nullptr;
    ClickableLabel* lblHelp6 = nullptr;

    TextBox* txtBigText = nullptr;
    TextBox* txtTxt = nullptr;
    QWidget* frameTune = nullptr;
    Selector* sbFineTune = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lblUpper = nullptr;
    QLabel* lblLower = nullptr;
    Selector* sbDOD = nullptr;
    Selector* sbDI = nullptr;
    QWidget* frameExamples = nullptr;
    Selector* sbExample = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnReference = nullptr;
    QGroupBox* frameResult = nullptr;
    QLineEdit* txtWind = nullptr;
    QLineEdit* txtEF = nullptr;
    QLabel* Label1 = nullptr;
};
