#include "widgets.h"

#include "format.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollArea>
#include <QHeaderView>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace shell {

namespace {

const QDate NoDate(1900, 1, 1);

// Filters on every column; upper-cases with Turkish rules so "i" finds "İ" and "ı" finds "I".
class AllColumnsFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setText(const QString &text)
    {
        m_text = QLocale(QLocale::Turkish).toUpper(text);
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        if (m_text.isEmpty())
            return true;
        static const QLocale turkish(QLocale::Turkish);
        for (int c = 0; c < sourceModel()->columnCount(parent); ++c) {
            const QString cell = sourceModel()->index(row, c, parent).data().toString();
            if (turkish.toUpper(cell).contains(m_text))
                return true;
        }
        return false;
    }

private:
    QString m_text;
};

}  // namespace

NullableDateEdit::NullableDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setMinimumDate(NoDate);
    setSpecialValueText(QStringLiteral(" "));
    setDate(NoDate);
}

QDate NullableDateEdit::value() const { return isEmpty() ? QDate() : date(); }

void NullableDateEdit::setValue(const QDate &d) { setDate(d.isValid() && d > NoDate ? d : NoDate); }

bool NullableDateEdit::isEmpty() const { return date() == NoDate; }

void NullableDateEdit::clear() { setDate(NoDate); }

void NullableDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete || (event->key() == Qt::Key_Backspace && currentSection() == DaySection)) {
        clear();
        return;
    }
    if (isEmpty() && event->text().size() == 1 && event->text()[0].isDigit())
        setDate(QDate::currentDate());
    QDateEdit::keyPressEvent(event);
}

QString MoneyDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    if (!value.isValid() || value.isNull() || value.toString().isEmpty())
        return {};
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok ? formatMoney(v) : QStyledItemDelegate::displayText(value, locale);
}

void MoneyDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

FooterGrid::FooterGrid(QWidget *parent) : QWidget(parent), m_view(new QTableView(this)), m_footer(new QWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);
    // The cells are placed under their columns by hand: they follow the row header, column
    // widths and the horizontal scrolling of the grid.
    m_footer->setFixedHeight(QLabel().sizeHint().height() + 6);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FooterGrid::updateFooter);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionMoved, this, &FooterGrid::updateFooter);
    connect(m_view->horizontalHeader(), &QHeaderView::geometriesChanged, this, &FooterGrid::updateFooter);
    connect(m_view->verticalHeader(), &QHeaderView::geometriesChanged, this, &FooterGrid::updateFooter);
}

FooterGrid::~FooterGrid()
{
    // The grid's headers and scroll bar report changes while they are taken down with it.
    m_view->horizontalScrollBar()->disconnect(this);
    m_view->horizontalHeader()->disconnect(this);
    m_view->verticalHeader()->disconnect(this);
    if (m_view->model())
        m_view->model()->disconnect(this);
}

void FooterGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateFooter();
}

void FooterGrid::setSums(const QHash<int, double> &sums)
{
    m_sums = sums;
    m_externalSums = true;
    updateFooter();
}

QRect FooterGrid::footerCellGeometry(int column) const
{
    if (column < 0 || column >= m_cells.size() || !m_cells[column]->isVisible())
        return {};
    return QRect(m_footer->mapTo(this, m_cells[column]->geometry().topLeft()), m_cells[column]->size());
}

void FooterGrid::setModel(QAbstractItemModel *model)
{
    m_view->setModel(model);
    connect(model, &QAbstractItemModel::dataChanged, this, &FooterGrid::updateFooter);
    connect(model, &QAbstractItemModel::rowsInserted, this, &FooterGrid::updateFooter);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &FooterGrid::updateFooter);
    connect(model, &QAbstractItemModel::modelReset, this, &FooterGrid::updateFooter);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, &FooterGrid::updateFooter);
    updateFooter();
}

void FooterGrid::setSumColumns(const QList<int> &columns, const QString &caption)
{
    m_sumColumns = columns;
    m_caption = caption;
    updateFooter();
}

double FooterGrid::sum(int column) const
{
    const QAbstractItemModel *m = m_view->model();
    double total = 0;
    if (m_externalSums)
        return m_sums.value(column);
    if (!m)
        return 0;
    for (int r = 0; r < m->rowCount(); ++r)
        total += m->index(r, column).data(Qt::EditRole).toDouble();
    return total;
}

QString FooterGrid::footerText(int column) const
{
    if (m_sumColumns.contains(column))
        return formatMoney(sum(column));
    return column == m_captionColumn ? m_caption : QString();
}

void FooterGrid::setCaptionColumn(int column)
{
    m_captionColumn = column;
    updateFooter();
}

void FooterGrid::updateFooter()
{
    const QAbstractItemModel *m = m_view->model();
    const int columns = m ? m->columnCount() : 0;
    while (m_cells.size() < columns) {
        auto *label = new QLabel(m_footer);
        label->setFrameShape(QFrame::StyledPanel);
        m_cells << label;
    }
    const QHeaderView *header = m_view->horizontalHeader();
    const int left = m_view->frameWidth() + (m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0);
    const int right = m_view->width() - m_view->frameWidth() -
                      (m_view->verticalScrollBar()->isVisible() ? m_view->verticalScrollBar()->width() : 0);
    for (int c = 0; c < m_cells.size(); ++c) {
        QLabel *cell = m_cells[c];
        if (c >= columns || m_view->isColumnHidden(c)) {
            cell->setVisible(false);
            continue;
        }
        const int x = left + header->sectionViewportPosition(c);
        const int w = header->sectionSize(c);
        // A cell scrolled out of sight is hidden rather than drawn over the row header.
        const bool inView = x + w > left && x < right;
        cell->setVisible(inView);
        cell->setGeometry(x, 0, w, m_footer->height());
        cell->setText(footerText(c));
        cell->setAlignment(m_sumColumns.contains(c) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
}

QWidget *scrollable(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget *, QWidget *now) {
        if (now && area->widget() && area->widget()->isAncestorOf(now))
            area->ensureWidgetVisible(now, 10, 10);
    });
    return area;
}

void placeCentred(QWidget *window, const QSize &wanted)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    // Leave room for the window frame and title line.
    const QSize size(std::min(wanted.width(), avail.width() - 16), std::min(wanted.height(), avail.height() - 40));
    window->resize(size);
    QRect frame(QPoint(), size + QSize(16, 40));
    frame.moveCenter(avail.center());
    window->move(frame.topLeft());
}

LookupPopup::LookupPopup(QAbstractItemModel *model, QWidget *parent)
    : QDialog(parent), m_filter(new QLineEdit(this)), m_view(new QTableView(this)), m_proxy(new AllColumnsFilter(this))
{
    m_proxy->setSourceModel(model);
    m_view->setModel(m_proxy);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_filter->setPlaceholderText(QStringLiteral("Filtre"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_filter);
    layout->addWidget(m_view);
    connect(m_filter, &QLineEdit::textChanged, this, &LookupPopup::setFilterText);
    connect(m_view, &QTableView::doubleClicked, this, &LookupPopup::choose);
    connect(m_filter, &QLineEdit::returnPressed, this, [this] {
        choose(m_view->currentIndex().isValid() ? m_view->currentIndex() : m_proxy->index(0, 0));
    });
    resize(520, 360);
}

void LookupPopup::setFilterText(const QString &text)
{
    static_cast<AllColumnsFilter *>(m_proxy)->setText(text);
    if (m_filter->text() != text)
        m_filter->setText(text);
}

int LookupPopup::visibleRows() const { return m_proxy->rowCount(); }

void LookupPopup::choose(const QModelIndex &proxyIndex)
{
    if (!proxyIndex.isValid())
        return;
    m_chosen = m_proxy->mapToSource(proxyIndex).row();
    accept();
}

}  // namespace shell
