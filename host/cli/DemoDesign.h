#ifndef KORVALINT_DEMO_DESIGN_H
#define KORVALINT_DEMO_DESIGN_H

// The built-in design of `korvalint demo`: docs/examples/demo.json, compiled in.
class DemoDesign {
public:
    static const char* text();
};

#endif
