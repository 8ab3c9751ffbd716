#pragma once
// The web-server page of the program options: the port the web remote listens
// on and this computer's address (read-only, found again on request). The
// port is a number from 1 to 65535; opening it is the window's business.
#include <QWidget>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TIniForm;

class WebServerPage : public QWidget {
    Q_OBJECT
public:
    explicit WebServerPage(QWidget* parent = nullptr);

    void Localize();
    // Shows the port and the address of `settings`.
    void Load(const TIniForm& settings);
    // Writes the port field's text and the address into `settings`.
    void Save(TIniForm& settings) const;
    // The port field's text as typed.
    QString PortText() const;
    // The port typed, when it is a number from 1 to 65535 (" 8080 " counts).
    std::optional<quint16> Port() const;
    void FocusPort();

Q_SIGNALS:
    // The port field's text changed.
    void portEdited(const QString& text);
    // The address was found again and is shown.
    void addressRefreshed(const QString& address);

private:
    QGroupBox* grpWebServer;
    QLabel *lblPort, *lblIP, *lblPortHint;
    QLineEdit *dnePort, *edtIP;
    QPushButton* bbnUpdateIP;
};
