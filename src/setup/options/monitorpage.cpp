/*
 * Lists the connected screens as radio buttons in a QButtonGroup whose ids are the screen indexes.
 * A click emits monitorChosen with that id, and the update button emits refreshRequested. Load
 * rebuilds the list and Save reads the checked id back.
 */
#include "setup/options/monitorpage.h"

#include "setup/options/rsprogramoptions.h"

#include "core/iniform.h"
#include "core/pasformat.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

MonitorPage::MonitorPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsMonitors"));
    auto* outer = new QVBoxLayout(this);
    grpMonitors = new QGroupBox(this);
    // The layout is owned by grpMonitors and fetched again through layout() when Load adds
    // buttons.
    new QVBoxLayout(grpMonitors);
    monitorButtons = new QButtonGroup(this);
    monitorButtons->setObjectName(QStringLiteral("monitorButtons"));
    connect(monitorButtons, &QButtonGroup::idClicked, this, &MonitorPage::monitorChosen);
    bbnUpdate = new QPushButton(this);
    connect(bbnUpdate, &QPushButton::clicked, this, &MonitorPage::refreshRequested);
    outer->addWidget(grpMonitors);
    auto* row = new QHBoxLayout;
    row->addWidget(bbnUpdate);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
}

void MonitorPage::Localize()
{
    grpMonitors->setTitle(rsGrpMonitors);
    grpMonitors->setToolTip(pasFormat(rsHintMonitors, {QString(rsTimerPanel)}));
    bbnUpdate->setText(rsBtnUpdate);
    bbnUpdate->setToolTip(rsHintMonitorUpdate);
}

void MonitorPage::Load(TIniForm& settings)
{
    // Old buttons are taken out and deleted first, so a second Load does not list screens twice.
    for (QAbstractButton* b : monitorButtons->buttons()) {
        monitorButtons->removeButton(b);
        delete b;
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        const QRect g = screens[i]->geometry();
        // The label counts from 1 while the id counts from 0: screen index 1 at 1280 x 1024 is
        // labelled with 2, 1280 and 1024.
        auto* b = new QRadioButton(pasFormat(rsMonitor, {i + 1, g.width(), g.height()}), grpMonitors);
        monitorButtons->addButton(b, i);
        grpMonitors->layout()->addWidget(b);
    }
    // With two screens, a stored 3 becomes 0. With no screen at all, every value from 0 up becomes
    // 0 and no button gets checked.
    if (settings.MonitorTimer > int(screens.size()) - 1)
        settings.MonitorTimer = 0;
    if (QAbstractButton* b = monitorButtons->button(settings.MonitorTimer))
        b->setChecked(true);
}

void MonitorPage::Save(TIniForm& settings) const
{
    if (QAbstractButton* b = monitorButtons->checkedButton())
        settings.MonitorTimer = monitorButtons->id(b);
}
