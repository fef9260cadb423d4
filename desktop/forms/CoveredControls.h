#pragma once

#include <QHash>
#include <QObject>

#include <vector>

class QWidget;

namespace desktop {

// Keeps the controls that lie under a shown panel out of the keyboard's
// reach. The panels are siblings stacked in one widget (the window, or a base
// panel inside it); a control of one of them that a shown panel above its own
// overlaps leaves the focus chain, so neither Tab nor Space reaches a control
// the user cannot see. Whatever no panel covers stays usable, also beside a
// panel that covers only part of the stack. A control gets its own focus
// policy back once it is uncovered.
class CoveredControls : public QObject {
    Q_OBJECT

public:
    // stack: the panels' parent, which owns this object.
    explicit CoveredControls(QWidget* stack);

    // Follows the panel from now on: its showing, hiding, moving and raising.
    void addPanel(QWidget* panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    bool covered(const QWidget& control, const QWidget& panel) const;

    QWidget* stack_;
    std::vector<QWidget*> panels_;
    // The focus policy each withheld control had.
    QHash<QWidget*, Qt::FocusPolicy> withheld_;
};

}  // namespace desktop
