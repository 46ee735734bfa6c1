#include "platform/Frame.h"

#include <QFrame>

Frame::Frame(Container& parent, double left, double top, double width, double height)
    : m_parent(parent)
    , m_left(left)
    , m_top(top)
    , m_width(width)
    , m_height(height)
    , m_widget(new QFrame(parent.host()))
{
    m_widget->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_widget->setLineWidth(1);
    m_parent.attach(this);
    TwipsContainer::setZoom(parent.zoom());
    relayout();
}

Frame::~Frame()
{
    m_parent.detach(this);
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

void Frame::setZoom(double zoom)
{
    TwipsContainer::setZoom(zoom);
    relayout();
}

void Frame::setZoomedPlace(int x, int y)
{
    m_zoomedX = x;
    m_zoomedY = y;
    relayout();
}

void Frame::relayout()
{
    const double z = zoom();
    const bool design = z == 1.0;
    m_widget->setGeometry(design ? zoomed(m_parent.toPixelX(m_left), 1) : m_zoomedX,
                          design ? zoomed(m_parent.toPixelY(m_top), 1) : m_zoomedY, zoomed(toPixelX(m_width), z),
                          zoomed(toPixelY(m_height), z));
}
