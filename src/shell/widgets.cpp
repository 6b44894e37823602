#include "widgets.h"

#include "format.h"

#include <QHBoxLayout>
#include <QHeaderView>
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
    new QHBoxLayout(m_footer);
    m_footer->layout()->setContentsMargins(0, 0, 0, 0);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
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
    auto *layout = static_cast<QHBoxLayout *>(m_footer->layout());
    while (m_cells.size() < columns) {
        auto *label = new QLabel(m_footer);
        label->setFrameShape(QFrame::StyledPanel);
        layout->addWidget(label);
        m_cells << label;
    }
    for (int c = 0; c < m_cells.size(); ++c) {
        QLabel *cell = m_cells[c];
        cell->setVisible(c < columns && !m_view->isColumnHidden(c));
        if (c >= columns)
            continue;
        cell->setFixedWidth(m_view->columnWidth(c));
        cell->setText(footerText(c));
        cell->setAlignment(m_sumColumns.contains(c) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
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
