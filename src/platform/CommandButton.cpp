#include "platform/CommandButton.h"

#include "platform/Fonts.h"

#include <QPushButton>

CommandButton::CommandButton(Container& container, const QString& caption, double left, double top,
                             double width, double height, const DesignFont& font)
    : m_container(container)
    , m_caption(caption)
    , m_left(left)
    , m_top(top)
    , m_width(width)
    , m_height(height)
    , m_font(font)
    , m_widget(new QPushButton(caption, container.host()))
{
    m_widget->setAutoDefault(true); // Return or Enter presses the focused button; Space pauses the lesson
    m_widget->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(m_widget, &QPushButton::clicked, [this] {
        if (!m_visible)
            return; // a hidden button takes no click, however it is sent
        // Copy first: the handler may run a whole lesson inside the event pump.
        if (auto handler = m_handler)
            handler();
    });
    m_container.attach(this);
    relayout();
}

CommandButton::~CommandButton()
{
    m_container.detach(this);
    delete m_widget; // its click handler refers to this button
}

void CommandButton::SetCaption(const QString& caption)
{
    m_caption = caption;
    m_widget->setText(caption);
}

void CommandButton::SetVisible(bool visible)
{
    m_visible = visible;
    m_widget->setVisible(visible);
}

void CommandButton::SetLeft(double left)
{
    m_left = left;
    relayout();
}

void CommandButton::SetFocus()
{
    m_widget->setFocus(Qt::OtherFocusReason);
}

void CommandButton::relayout()
{
    const double z = m_container.zoom();
    m_widget->setFont(Fonts::toQFont(m_font, z));
    m_widget->setGeometry(zoomed(m_container.toPixelX(m_left), z), zoomed(m_container.toPixelY(m_top), z),
                          zoomed(m_container.toPixelX(m_width), z), zoomed(m_container.toPixelY(m_height), z));
}
