#include "poform.h"

#include "helpviewer.h"
#include "polocalizer.h"

#include <QKeyEvent>

TPoForm::TPoForm(QWidget* AOwner) : QDialog(AOwner)
{
    POLocalizer = new TPOLocalizer(this);
    connect(POLocalizer, &TPOLocalizer::OnLocalize, this, [this](QObject*) { LocalizeForm(); });
}

void TPoForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && !HelpKeyword.isEmpty()) {
        HelpViewer::ShowHelpForKeyword(HelpKeyword);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
