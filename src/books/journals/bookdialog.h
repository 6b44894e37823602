// The frame the books' screens share: a tool bar of commands over one tab of filters, the window
// sized within the screen and centred, Enter walking the fields, and the date editors' check.
#pragma once

#include <QDialog>
#include <functional>

class QAction;
class QGridLayout;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace shell {
struct ScreenContext;
class NullableDateEdit;
}

namespace books::journals {

class BookDialog : public QDialog {
    Q_OBJECT
public:
    BookDialog(shell::ScreenContext &context, const QString &title, const QString &objectName, const QString &tabCaption);

    QToolBar *toolBar() const { return m_toolBar; }
    // The tool bar's command of that caption, or null.
    QAction *command(const QString &caption) const;

protected:
    // A command on the tool bar, running `run` (a database error shown as a message).
    QAction *addCommand(const QString &caption, const std::function<void()> &run);
    // A drop-down menu of commands on the tool bar.
    QToolButton *addMenu(const QString &caption, const QList<std::pair<QString, std::function<void()>>> &commands);
    // "Çıkış" / "Vazgeç": closes the window.
    void addExit(const QString &caption);
    // The filter tab's grid: a caption in column 0, editors from column 1.
    QGridLayout *filterGrid() const { return m_grid; }
    QWidget *page() const { return m_page; }
    // Two date editors, from and to, on a row of the filters.
    void addDateRow(int row, const QString &caption, shell::NullableDateEdit *dates[2]);
    // Lays the window out at `size` within the screen, centred, with Enter walking the fields.
    void finish(QWidget *below, const QSize &size);
    // False after telling why, when an editor holds a text it cannot take.
    bool editorsAccept();

    shell::ScreenContext &m_context;

private:
    QToolBar *m_toolBar;
    QTabWidget *m_tabs;
    QWidget *m_page;
    QGridLayout *m_grid;
};

}  // namespace books::journals
