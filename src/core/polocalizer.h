#pragma once
// Switches the program's language and asks every window and frame to refill its
// texts. Every TPoForm and TPoFrame owns one localiser; Localize on any of them
// acts program-wide.
#include <QObject>
#include <QString>

class TPOLocalizer : public QObject {
    Q_OBJECT
public:
    explicit TPOLocalizer(QObject* owner);
    ~TPOLocalizer() override;

    bool UpdateFormatSettings = true;

    // Loads the translation of ALang from aPOPath (German needs none), sets the
    // number formats and then raises OnLocalize of every existing localiser once.
    void Localize(const QString& ALang, const QString& aPOPath);

    void CallLocalizeEvent();

Q_SIGNALS:
    void OnLocalize(QObject* sender);
};
