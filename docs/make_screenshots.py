"""Makes the README's pictures: each edition's main window, started through
scripts/run on a virtual desktop, and one caption shown as its bytes and as
its display font draws them.

usage: docs/make-screenshots   (writes docs/*.png; needs a built tree in build/)"""

import os

from PIL import Image, ImageDraw, ImageFont

from harness import editions
from harness.desktop import Desktop
from harness.editions import SOURCE_DIR as ROOT
from harness.main_window import MainWindowOnScreen, px
from harness.processes import wait_exit

DOCS = os.path.join(ROOT, "docs")
BUILD = os.environ.get("ORVANA_BUILD", os.path.join(ROOT, "build"))


def window_shots():
    with Desktop(os.path.join(BUILD, "artifacts", "docs")) as desktop:
        for program in editions.programs(BUILD):
            edition = program.removeprefix("demo_")
            # scripts/run ends by executing the program in its own process.
            process = desktop.start([os.path.join(ROOT, "scripts", "run"), edition])
            main = MainWindowOnScreen(desktop, process)
            shot = desktop.screenshot("docs-" + edition)
            # The controls end at about 9500 twips across and 6500 down.
            shot.crop((main.x, main.y, main.x + px(9700), main.client_top + px(6600))) \
                .save(os.path.join(DOCS, program + ".png"), optimize=True)
            main.click("cmdQuit")
            wait_exit(process, 5)


def caption_picture():
    caption = "Sau$ kroM"
    display = ImageFont.truetype(os.path.join(BUILD, "fonts", "Orvana-Regular.ttf"), 40,
                                 layout_engine=ImageFont.Layout.BASIC)
    latin = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 22)
    image = Image.new("RGB", (600, 150), "white")
    draw = ImageDraw.Draw(image)
    draw.text((16, 14), "bytes:  " + " ".join("%02X" % ord(c) for c in caption), font=latin,
              fill="black")
    draw.text((16, 50), "as Latin-1:  " + caption, font=latin, fill="#555555")
    draw.text((16, 86), caption, font=display, fill="black")
    draw.text((215, 100), "← the same bytes in Orvana", font=latin, fill="#555555")
    image.save(os.path.join(DOCS, "caption-bytes.png"), optimize=True)


if __name__ == "__main__":
    caption_picture()
    window_shots()
