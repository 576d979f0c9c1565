// The decimal separator of the browser's language, as Intl spells it, or "" when it gives
// none. The core decides whether it can serve as the mark.
export function BrowserDecimalSeparator() {
  const language = navigator.language || undefined;
  const parts = new Intl.NumberFormat(language).formatToParts(0.5);
  return parts.find((part) => part.type === 'decimal')?.value ?? '';
}
