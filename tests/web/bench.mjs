// Frame times of a bot-only six-side match in headless Chromium at a phone's viewport:
// opens bench.html, which prints its percentiles as a "TARVO-BENCH {...}" line.
import { serve, launch, PHONE, buildDir } from './harness.mjs';

const level = process.env.TARVO_BENCH_LEVEL || 'level_20';
const stage = process.env.TARVO_BENCH_STAGE || 2;
const seconds = Number(process.env.TARVO_BENCH_SECONDS || 20);
// TARVO_BENCH_RENDER caps the drawing buffer's pixels per CSS pixel (the game's own cap otherwise).
const render = process.env.TARVO_BENCH_RENDER ? `&render=${Number(process.env.TARVO_BENCH_RENDER)}` : '';

async function main() {
  const server = await serve(buildDir());
  const browser = await launch();
  try {
    // TARVO_BENCH_RATIO=1 separates the game's cost from the software rasteriser's fill rate.
    const ratio = Number(process.env.TARVO_BENCH_RATIO || PHONE.deviceScaleFactor);
    const page = await (await browser.newContext({ ...PHONE, deviceScaleFactor: ratio })).newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/bench.html?bench=${level}&stage=${stage}&seconds=${seconds}${render}`);
    // One tap in the bar below the game, as a player's first touch: the sound plays and mixes.
    await page.waitForFunction(() => window.tarvo && window.tarvoReady && window.tarvo.audio() !== null, null, { timeout: 60000 });
    await page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height - 4);
    await page.waitForFunction(() => window.tarvoBenchResult, null, { timeout: (seconds + 90) * 1000 });
    const result = await page.evaluate(() => window.tarvoBenchResult);
    console.log(JSON.stringify(result, null, 1));
    // TARVO_BENCH_SHOT=FILE.png keeps the last frame, to compare the look of settings.
    if (process.env.TARVO_BENCH_SHOT) await page.screenshot({ path: process.env.TARVO_BENCH_SHOT });
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
