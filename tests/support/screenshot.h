// Screenshots of screens under test, for looking at them: saved as PNG files under the folder
// named by $VELMORA_SCREENSHOTS, and not at all when it is unset.
#pragma once

#include "shell/widgets.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>

namespace testing_support {

inline void keepScreenshot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A shown screen fits 1366 x 768 (less the title line) and opens centred.
inline void expectFitsTheScreen(QWidget *window)
{
    EXPECT_LE(window->minimumSizeHint().width(), 1366);
    EXPECT_LE(window->minimumSizeHint().height(), 728);
    EXPECT_LE(window->width(), 1366);
    EXPECT_LE(window->height(), 728);
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    EXPECT_LE(std::abs(window->frameGeometry().center().x() - screen->availableGeometry().center().x()), 20);
}

// The footer cell of a column has the column's place and width.
inline void expectFooterUnderColumn(shell::FooterGrid *grid, int column)
{
    QTableView *view = grid->view();
    if (view->model() && view->model()->rowCount() > 0)
        view->scrollTo(view->model()->index(0, column));
    QApplication::processEvents();
    const QRect cell = grid->footerCellGeometry(column);
    ASSERT_TRUE(cell.isValid());
    EXPECT_EQ(cell.x(), view->viewport()->mapTo(grid, QPoint(view->columnViewportPosition(column), 0)).x());
    EXPECT_EQ(cell.width(), view->columnWidth(column));
}

// Every shown column of a grid is at least as wide as its header's caption.
inline void expectHeadersNotCut(QTableView *grid)
{
    const QHeaderView *header = grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (!grid->isColumnHidden(c)) {
            EXPECT_GE(grid->columnWidth(c), header->sectionSizeHint(c))
                << grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        }
    }
}

}  // namespace testing_support
