#include "poframe.h"

#include "helpviewer.h"
#include "polocalizer.h"

#include <QKeyEvent>

TPoFrame::TPoFrame(QWidget* AOwner) : QFrame(AOwner)
{
    POLocalizer = new TPOLocalizer(this);
    connect(POLocalizer, &TPOLocalizer::OnLocalize, this, [this](QObject*) { LocalizeFrame(); });
}

void TPoFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && !HelpKeyword.isEmpty()) {
        HelpViewer::ShowHelpForKeyword(HelpKeyword);
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}
