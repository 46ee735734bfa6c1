#pragma once
// Scroll bars whose thumb stands out from its groove. The toolkit's default
// look here draws the thumb lighter than the groove, and readers take the
// long grey groove for the thumb: a thumb "at the bottom" while the text
// shows its top, and a drag on the groove that pages the other way. A
// mid-grey thumb on a light groove reads the usual way round.

class QAbstractScrollArea;

namespace ScrollBarLook {

void distinctThumb(QAbstractScrollArea* area);

} // namespace ScrollBarLook
