#include "shell/IntroductionForm.h"

#include "shell/Introduction.h"

#include <QCoreApplication>

IntroductionForm::IntroductionForm()
    : form(QCoreApplication::translate("IntroductionForm", "Introduction"), 10665, 7275)
    , lblIntro(form)
{
    form.SetCentredAtStart(false); // the window system chooses where it opens
    lblIntro.SetLeft(120);
    lblIntro.SetTop(120);
    lblIntro.SetSize(10335, 6975);
    lblIntro.SetFont({QStringLiteral("Book Antiqua"), 12, true});
    lblIntro.SetOpaque(false);
    lblIntro.SetAutoSize(false);
}

void IntroductionForm::Open()
{
    Introduction introduction;
    lblIntro.SetCaption(introduction.TextIntro());
    form.SetVisible(true);
}
