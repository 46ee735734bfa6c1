#include "platform/PictureBox.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

class PictureBox::View : public QWidget {
public:
    View(QWidget* parent, DrawingSurface& surface)
        : QWidget(parent)
        , m_surface(surface)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        m_surface.setChangedHandler([this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The image is rendered at the screen's own density, so it is drawn
        // into the logical rectangle without scaling on the way.
        QPainter p(this);
        p.drawImage(rect(), m_surface.image());
        m_surface.markShown();
    }

private:
    DrawingSurface& m_surface;
};

PictureBox::PictureBox(Container& parent, double left, double top, double width, double height)
    : m_parent(parent)
    , m_left(left)
    , m_top(top)
    , m_surface(static_cast<int>(std::lround(width / 15.0)), static_cast<int>(std::lround(height / 15.0)))
    , m_view(new View(parent.host(), m_surface))
{
    m_parent.attach(this);
    setZoom(parent.zoom());
}

// Controls go before the container they stand on, so the view and the labels
// on it are gone with the picture, and the surface calls no view any more.
PictureBox::~PictureBox()
{
    m_parent.detach(this);
    m_surface.setChangedHandler(nullptr);
    delete m_view;
}

QWidget* PictureBox::host() const
{
    return m_view;
}

double PictureBox::fromPixelX(double px) const
{
    return m_surface.ScaleLeft() + px * m_surface.ScaleWidth() / m_surface.pixelWidth();
}

double PictureBox::fromPixelY(double py) const
{
    return m_surface.ScaleTop() + py * m_surface.ScaleHeight() / m_surface.pixelHeight();
}

double PictureBox::pixelsPerUnitX() const
{
    return m_surface.pixelWidth() / std::fabs(m_surface.ScaleWidth());
}

double PictureBox::pixelsPerUnitY() const
{
    return m_surface.pixelHeight() / std::fabs(m_surface.ScaleHeight());
}

void PictureBox::setZoom(double zoom)
{
    // Crisp on high-density screens: render at the device pixel ratio too.
    m_surface.setZoom(zoom * m_view->devicePixelRatioF());
    Container::setZoom(zoom);
    relayout();
}

void PictureBox::relayout()
{
    const double z = m_parent.zoom();
    m_view->setGeometry(zoomed(m_parent.toPixelX(m_left), z), zoomed(m_parent.toPixelY(m_top), z),
                        zoomed(m_surface.pixelWidth(), z), zoomed(m_surface.pixelHeight(), z));
}
