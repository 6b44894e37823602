// Enter moves to the next field, on every data-entry screen.
#pragma once

#include <QObject>

class QWidget;

namespace shell {

// When `key` is Enter (or Return), moves the focus to the next control in the tab order of
// `form` and returns true; any other key does nothing. Inside a grid (an open cell editor) Enter
// is the grid's, and false is returned.
bool FocusNextOnEnter(QWidget *form, int key);

// Installed on a form, applies FocusNextOnEnter to the key presses of all its controls, except
// in multi-line editors, on buttons and in grids, where Enter keeps its own meaning.
class EnterMovesFocus : public QObject {
public:
    static void install(QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterMovesFocus(QWidget *form);
    QWidget *m_form;
};

}  // namespace shell
