#include "platform/PictureBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <cmath>

// Shows the surface's image. A change to the surface posts one event; when
// it arrives (at the next pump of events, after the frame is drawn) the areas
// that changed are marked for painting. They are painted with the rest of the
// window's changes of that frame (the status bar's position) in one pass, one
// flush to the screen a frame: on X each pass waits on the server first.
class PictureBox::View : public QWidget {
public:
    View(QWidget* parent, DrawingSurface& surface)
        : QWidget(parent)
        , m_surface(surface)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        m_surface.setChangedHandler([this] { QCoreApplication::postEvent(this, new QEvent(changedEvent())); });
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != changedEvent())
            return QWidget::event(e);
        QRegion changed;
        const double ratio = devicePixelRatioF();
        for (const QRect& r : m_surface.takeChanges())
            changed += QRectF(r.x() / ratio, r.y() / ratio, r.width() / ratio, r.height() / ratio).toAlignedRect();
        if (!changed.isEmpty())
            update(changed);
        return true;
    }

    void paintEvent(QPaintEvent* e) override
    {
        // The image is rendered at the screen's own density, so it is drawn
        // into the logical rectangle without scaling on the way.
        const QImage& image = m_surface.imageToShow();
        const double sx = double(image.width()) / width(), sy = double(image.height()) / height();
        QPainter p(this);
        // Each rectangle under a clip of its own: under the event's whole
        // region, QPainter clips by spans and hands large copies to its
        // thread pool, which costs several times the copy itself.
        for (const QRect& r : e->region()) {
            p.setClipRect(r);
            p.drawImage(QRectF(r), image, QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy));
        }
    }

private:
    static QEvent::Type changedEvent()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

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
