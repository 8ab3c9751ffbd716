/*
 * Gives each frame its own localiser, whose OnLocalize signal calls LocalizeFrame, and calls
 * GridAccessibility::install.
 */
#include "poframe.h"

#include "gridaccessibility.h"
#include "polocalizer.h"

TPoFrame::TPoFrame(QWidget* AOwner) : QFrame(AOwner)
{
    POLocalizer = new TPOLocalizer(this);
    connect(POLocalizer, &TPOLocalizer::OnLocalize, this, [this](QObject*) { LocalizeFrame(); });
    GridAccessibility::install();
}
