#pragma once
// Keeps a window's design-time arrangement in proportion to its size: remembers
// once the owner's size and the bounds (and optionally font sizes) of its
// controls, and on every resize places each control again in proportion.
//
// The controls of a window are its child widgets, and the children of plain
// panels (QWidget, QFrame, QGroupBox) inside it; the insides of other widgets
// and of frames (TPoFrame) belong to them and are not included, nor are other
// windows. Controls placed by a layout are left to their layout.
#include <QList>
#include <QObject>
#include <memory>
#include <vector>
#include <stdexcept>

class QWidget;
class TSingleResizer;

class EResizerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TFormResizer : public QObject {
    Q_OBJECT
public:
    // Throws EResizerException when AOwner is missing or not a widget.
    explicit TFormResizer(QObject* AOwner);
    ~TFormResizer() override;

    // Copied into each control's entry by InitializeForm: set them before.
    bool ResizeFonts = false;
    int MinFontSize = 8;
    int MaxFontSize = 48;
    // Whether the owner may not become smaller than its remembered size.
    bool EnforceMinSize = false;

    int InitHeightOwner = 0;
    int InitWidthOwner = 0;

    // Remembers the owner and its controls; only the first call does anything.
    void InitializeForm();
    // Scales every remembered control to the owner's current size; the owner
    // calls it from its resize handler.
    void ResizeAll();
    void PostResize(QObject* Sender, QWidget* Comp, double HeightRatio, double WidthRatio);

    const QList<TSingleResizer*> Entries() const;

Q_SIGNALS:
    // After each control has been placed (Comp is null for a control that is gone).
    void OnPostResize(QObject* Sender, QWidget* Comp, double HeightRatio, double WidthRatio);

private:
    void collect(QWidget* parent);
    QWidget* m_owner;
    std::vector<std::unique_ptr<TSingleResizer>> ResizerList;
    bool AlreadyInitialized = false;
};
