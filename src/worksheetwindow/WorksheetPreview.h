#pragma once
// The worksheet dialog's preview: the sheet's pages one under the other, as
// wide as the view, in a view that scrolls. A page is drawn when it comes
// into view and nothing of it is kept, so that the preview's memory and
// time follow the pages shown, not the sheet's length.

#include "worksheet/Worksheet.h"

#include <QPageSize>
#include <QScrollArea>

#include <memory>
#include <set>
#include <vector>

namespace worksheet {
class WorksheetLayout;
}

class WorksheetPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit WorksheetPreview(QWidget* parent = nullptr);
    ~WorksheetPreview() override;

    // Shows `content` as printed with `options` on `paper`.
    void setSheet(const worksheet::Content& content, const worksheet::Options& options, QPageSize::PageSizeId paper);
    int pageCount() const;
    // The pages drawn since setSheet(), from 0: those that came into view.
    const std::set<int>& pagesDrawn() const { return m_drawn; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Page;
    void sizePages();

    worksheet::Content m_content;
    std::unique_ptr<worksheet::WorksheetLayout> m_layout;
    QSizeF m_paper;      // points
    QPointF m_corner;    // the printable area's corner on the paper, in points
    QWidget* m_pages;
    std::vector<Page*> m_views;
    std::set<int> m_drawn;
};
