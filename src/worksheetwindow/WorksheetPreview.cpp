#include "worksheetwindow/WorksheetPreview.h"

#include "worksheet/WorksheetLayout.h"
#include "worksheet/WorksheetPrint.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int Spacing = 12;
} // namespace

// One page, drawn afresh at every paint.
class WorksheetPreview::Page : public QWidget {
public:
    Page(WorksheetPreview& preview, int number)
        : m_preview(preview)
        , m_number(number)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QColor(120, 120, 120));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (!m_preview.m_layout)
            return;
        const double scale = width() / m_preview.m_paper.width();
        p.scale(scale, scale);
        p.translate(m_preview.m_corner);
        worksheet::WorksheetPrint::renderPage(p, *m_preview.m_layout, m_preview.m_content, m_number);
        m_preview.m_drawn.insert(m_number);
    }

private:
    WorksheetPreview& m_preview;
    int m_number;
};

WorksheetPreview::WorksheetPreview(QWidget* parent)
    : QScrollArea(parent)
    , m_pages(new QWidget)
{
    auto* column = new QVBoxLayout(m_pages);
    column->setContentsMargins(Spacing, Spacing, Spacing, Spacing);
    column->setSpacing(Spacing);
    m_pages->setAutoFillBackground(true);
    m_pages->setBackgroundRole(QPalette::Dark);
    setWidget(m_pages);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
}

WorksheetPreview::~WorksheetPreview() = default;

void WorksheetPreview::setSheet(const worksheet::Content& content, const worksheet::Options& options,
                                QPageSize::PageSizeId paper)
{
    const QPageLayout page = worksheet::WorksheetPrint::pageLayout(paper);
    m_paper = page.fullRect(QPageLayout::Point).size();
    m_corner = page.paintRect(QPageLayout::Point).topLeft();
    m_content = content; // the pictures are shared, not copied
    m_layout = std::make_unique<worksheet::WorksheetLayout>(m_content, page.paintRect(QPageLayout::Point).size(), options);
    m_drawn.clear();
    for (Page* view : m_views)
        delete view;
    m_views.clear();
    auto* column = static_cast<QVBoxLayout*>(m_pages->layout());
    for (int n = 0; n < pageCount(); ++n) {
        auto* view = new Page(*this, n);
        m_views.push_back(view);
        column->addWidget(view, 0, Qt::AlignHCenter);
    }
    sizePages();
}

int WorksheetPreview::pageCount() const
{
    return m_layout ? int(m_layout->pages().size()) : 0;
}

void WorksheetPreview::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    sizePages();
}

// The pages as wide as the view leaves room for, at their paper's shape.
void WorksheetPreview::sizePages()
{
    if (m_paper.isEmpty())
        return;
    const int width = std::max(100, viewport()->width() - 2 * Spacing);
    const int height = int(width * m_paper.height() / m_paper.width());
    for (Page* view : m_views)
        view->setFixedSize(width, height);
    const int count = int(m_views.size());
    m_pages->resize(viewport()->width(), count * height + (count + 1) * Spacing);
}
