; A master boot record for the test of the loader's CHS route. It stands in
; for a BIOS that has no extended read (int 13h AH=42h fails with "invalid
; function") and whose disk geometry is 32 heads of 63 sectors: CHS reads
; (AH=02h) are turned into sector numbers with that geometry and passed on to
; the real BIOS's extended read. Then it starts the boot sector of the
; partition at sector 63 the way a master boot record does (0000:7C00, DL =
; drive).

        cpu     386
        bits    16
        org     0x0600

HEADS           equ     32
SECTORS_PER_TRACK equ   63

        cli
        xor     ax, ax
        mov     ss, ax
        mov     sp, 0x7C00
        mov     ds, ax
        mov     es, ax
        sti
        cld
        ; Move out of the way of the boot sector.
        mov     si, 0x7C00
        mov     di, 0x0600
        mov     cx, 256
        rep     movsw
        jmp     0:relocated
relocated:
        mov     eax, [0x13 * 4]
        mov     [bios_int13], eax
        mov     word [0x13 * 4], int13
        mov     word [0x13 * 4 + 2], 0

        mov     ax, 0x0201
        mov     cx, 0x0001              ; cylinder 0, sector 1
        mov     dh, 1                   ; head 1: sector 63
        mov     bx, 0x7C00
        int     0x13
        jc      $
        jmp     0:0x7C00

int13:
        cmp     ah, 0x42
        je      .refuse
        cmp     ah, 0x02
        je      .chs_read
        jmp     far [cs:bios_int13]
.refuse:
        mov     ah, 0x01
        stc
        sti
        retf    2
; AL sectors, CH and CL bits 6-7 cylinder, CL bits 0-5 sector, DH head,
; DL drive, ES:BX buffer.
.chs_read:
        pushad
        push    ds
        movzx   di, al
        movzx   esi, cl
        and     si, 0x3F
        dec     si
        movzx   eax, cl
        shr     al, 6
        mov     ah, al
        mov     al, ch
        imul    eax, eax, HEADS
        movzx   ecx, dh
        add     eax, ecx
        imul    eax, eax, SECTORS_PER_TRACK
        add     eax, esi
        push    dword 0
        push    eax
        push    es
        push    bx
        push    di
        push    word 0x10
        mov     si, sp
        push    ss
        pop     ds
        mov     ah, 0x42
        pushf
        call    far [cs:bios_int13]
        lea     sp, [si+16]             ; keeps the carry flag
        pop     ds
        popad
        mov     ah, 0x00
        jnc     .done
        mov     ah, 0x04                ; sector not found
.done:
        sti
        retf    2

bios_int13      dd      0
