#include "shell/MainForm.h"

void MainForm::TimeDilation()
{
}

void MainForm::cmdTimeDelation_Click()
{
}

void MainForm::cmdQuestion_Click()
{
}
