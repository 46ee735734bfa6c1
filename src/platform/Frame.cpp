#include "platform/Frame.h"

#include "platform/ImageMemory.h"

#include <QEvent>
#include <QFrame>
#include <QObject>

// Places the frame again whenever the area it stands in changes size.
class Frame::AreaWatch : public QObject {
public:
    AreaWatch(Frame& frame, QWidget* area)
        : m_frame(frame)
    {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_frame.relayout();
        return false;
    }

private:
    Frame& m_frame;
};

Frame::Frame(Container& parent, double left, double top, double width, double height)
    : m_parent(parent)
    , m_left(left)
    , m_top(top)
    , m_width(width)
    , m_height(height)
    , m_widget(new QFrame(parent.host()))
    , m_watch(std::make_unique<AreaWatch>(*this, parent.host()))
{
    m_widget->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_widget->setLineWidth(1);
    m_parent.attach(this);
    relayout();
}

Frame::~Frame()
{
    m_parent.detach(this);
    m_watch.reset();
    delete m_widget;
}

void Frame::SetLeft(double left)
{
    m_left = left;
    relayout();
}

void Frame::SetTop(double top)
{
    m_top = top;
    relayout();
}

QWidget* Frame::host() const
{
    return m_widget;
}

void Frame::setPlacing(Placing placing)
{
    m_placing = placing;
    relayout();
}

void Frame::setZoom(double zoom)
{
    setPlacing({StageFit::Mode::Fixed, zoom});
}

void Frame::setFitted()
{
    setPlacing({StageFit::Mode::Fitted, zoom()});
}

// Where the frame stands and at what zoom its controls are drawn; the zoom is
// passed on only when it changes, since that draws the pictures again.
void Frame::relayout()
{
    const QWidget* area = m_parent.host();
    const StageFit fit(toPixelX(m_width), toPixelY(m_height), m_parent.toPixelX(m_left), m_parent.toPixelY(m_top));
    const StageFit::Placement at = fit.place(m_placing.mode, m_placing.zoom, area->width(), area->height());
    if (at.zoom != zoom()) {
        TwipsContainer::setZoom(at.zoom);
        ImageMemory::giveBackSoon(); // the pictures at the old zoom
    }
    m_widget->setGeometry(at.x, at.y, fit.zoomedWidth(at.zoom), fit.zoomedHeight(at.zoom));
}
