#pragma once
// The window that states the two postulates. Not modal; one window, opened
// afresh after the user closed it.

#include "platform/Form.h"
#include "platform/Label.h"

class IntroductionForm {
public:
    IntroductionForm();

    // Writes the introduction text and shows the window.
    void Open();

    Form form;
    Label lblIntro;
};
