#pragma once
// The start-up layout of the main window: stretch it to the screen, place the
// frame, and give both pictures a pixel scale with y upwards and their colour.

class Form;
class Frame;
class DrawingSurface;

class OpenMainForm {
public:
    void opnForm(Form& Fm, Frame& Frme, DrawingSurface& pictre, DrawingSurface& p2);
};
