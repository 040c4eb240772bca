#pragma once
// How clicks close a tutorial overlay: never, anywhere, only inside its ring, only outside it.
enum class CloseOnClick { disabled = 0, anywhere = 1, circleInside = 2, circleOutside = 3 };
