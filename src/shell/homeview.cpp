/*
 * Shows the home page's lines in a list and turns a chosen row into a signal carrying its command.
 * The list and m_lines are rebuilt together in the same order, headings included, so a row number
 * serves as the index into m_lines; code that inserts, drops or sorts rows must keep the two in
 * step.
 */
#include "homeview.h"

#include "screens.h"

#include "db/dberror.h"

#include <QKeyEvent>
#include <QTimer>

namespace shell {

HomeView::HomeView(ScreenContext &context, QWidget *parent) : QListWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("anasayfa"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
    setMinimumWidth(340);
    connect(this, &QListWidget::itemDoubleClicked, this, &HomeView::choose);
    setVisible(hasHomePage());
}

void HomeView::refreshLater()
{
    // Requests made close together share one read: three calls before the event loop turns start
    // one timer.
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the read, so a request made while refresh() runs starts a timer of its
        // own.
        m_pending = false;
        refresh();
    });
}

void HomeView::refresh()
{
    clear();
    m_lines.clear();
    if (!hasHomePage()) {
        hide();
        return;
    }
    show();
    try {
        m_lines = readHomePage(m_context.conn, m_context.session, m_context.settings);
    } catch (const db::DbError &e) {
        // The message replaces the lines and has no command, so choosing it does nothing.
        m_lines = {HomeLine(QStringLiteral("Özet okunamadı: %1").arg(e.message()))};
    }
    QFont bold = font();
    bold.setBold(true);
    for (const HomeLine &line : std::as_const(m_lines)) {
        auto *item = new QListWidgetItem(line.text, this);
        if (line.heading) {
            item->setFont(bold);
            item->setFlags(Qt::ItemIsEnabled);
            continue;
        }
        const std::optional<Command> c = homeLineCommand(line);
        if (c && ScreenRegistry::instance().has(c->screen))
            item->setToolTip(QStringLiteral("Açmak için çift tıklayın: %1").arg(c->caption));
    }
}

void HomeView::choose(QListWidgetItem *item)
{
    const int at = row(item);
    if (at < 0 || at >= m_lines.size())
        return;
    const std::optional<Command> c = homeLineCommand(m_lines[at]);
    if (c && ScreenRegistry::instance().has(c->screen))
        emit commandChosen(*c);
}

void HomeView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        choose(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

}  // namespace shell
